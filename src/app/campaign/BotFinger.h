#pragma once
#include <string>

#include "engine/core/Vector.h"

namespace fern::engine {
class Button;
class GameObject;
class Scene;
} // namespace fern::engine

namespace fern {

/// The campaign player's finger: taps the screen through the engine's input queue, so the UI
/// event system delivers the tap exactly as it delivers a mouse click (the pointer moves there
/// and goes down in one frame, comes up in the next). Needs the screen's event system (a
/// headless screen will do). Call Update once per frame before tapping.
class BotFinger {
public:
    /// Sends the release of a tap begun in the previous frame. True while a tap is under way:
    /// nothing else should be tapped in this frame.
    bool Update();
    bool IsBusy() const { return isDown; }

    /// Taps the centre of `button` if a tap there reaches it (it is the topmost thing under the
    /// point, active and interactable). False (nothing tapped) otherwise.
    bool Tap(engine::Button& button);
    /// Taps a screen point (pixels, y down).
    void TapAt(engine::Vector2 screenPoint);

    /// The active, interactable button named `name` in `scene`, or nullptr.
    static engine::Button* FindButton(engine::Scene& scene, const std::string& name);
    /// Whether a tap at the centre of `object` would reach it.
    static bool IsReachable(engine::GameObject& object);

private:
    bool isDown = false;
    engine::Vector2 at;
};

} // namespace fern
