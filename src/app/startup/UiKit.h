#pragma once
// Small builders for the start-up screens (start screen, intro, loading screen), all laid out on
// a 1920x1080 reference canvas that grows to fit any screen shape.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;

struct UiKit {
    static const engine::Color kInk;
    static const engine::Color kCream;

    /// A battle sky and the colour at its top edge, which fills the screen above it.
    struct SkyPicture {
        const char* sprite;
        engine::Color top;
    };
    static const SkyPicture kFernwoodSky;
    static const SkyPicture kAshfallSky;
    /// The string table of the start-up screens' texts (assets/loc/*/start.json).
    static constexpr const char* kTable = "start";

    /// A root canvas object with its scaler (Expand: nothing of the reference area is cut off).
    static engine::GameObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder);
    /// A child pinned at `anchor` of its parent (fractions, (0,0) bottom-left), `offset` away.
    static engine::GameObject& Pinned(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                      engine::Vector2 offset, engine::Vector2 size);
    static engine::GameObject& Centred(engine::GameObject& parent, const std::string& name, engine::Vector2 offset,
                                       engine::Vector2 size) {
        return Pinned(parent, name, {0.5f, 0.5f}, offset, size);
    }
    /// A child covering its parent.
    static engine::GameObject& Covering(engine::GameObject& parent, const std::string& name);
    /// A child along the parent's bottom edge, the parent's full width and `height` tall.
    static engine::GameObject& Strip(engine::GameObject& parent, const std::string& name, float bottom, float height);

    static engine::Image& Picture(engine::GameObject& object, const std::string& sprite);
    /// A sky behind the whole parent: the picture along the bottom edge, as tall as it is on a
    /// 16:9 screen for the parent's width, and its top colour over the rest, so a tall screen
    /// shows more plain sky instead of clouds and sun pulled out of shape.
    static void Sky(engine::GameObject& parent, const SkyPicture& sky);
    static engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color);
    /// A label showing the entry of the start-up screens' string table ("start") in the
    /// player's language.
    static engine::Text& Words(engine::GameObject& object, const std::string& entry, float size, engine::Color color);
    /// A pressable picture with a caption (an entry of the "start" table) and the game's
    /// button behaviour.
    static ButtonController& Button(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                    const std::string& captionEntry, engine::Vector2 anchor, engine::Vector2 offset,
                                    engine::Vector2 size, float captionSize);
};

} // namespace fern
