#pragma once
#include <string>

#include "engine/core/Component.h"

namespace fern::engine {
class CanvasGroup;
class RectTransform;
class Scene;
} // namespace fern::engine

namespace fern {

/// The screen between two scenes, in "App Scene" above everything: while no content scene is
/// loaded (the one left is gone, the next still loading) it covers the screen with the
/// loading picture, and when another scene has come it covers the new one's first frame and
/// fades out over `kFadeSeconds` of unscaled time. While any of it shows it swallows every
/// touch, so taps during a scene change do nothing.
class LoadingScreen : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    /// Above every scene's canvases.
    static constexpr int kSortOrder = 1000;

    struct View {
        engine::CanvasGroup* group = nullptr;
        /// Turns while shown.
        engine::RectTransform* spinner = nullptr;
    };
    View view;

    /// Builds the canvas and the component into `scene` ("App Scene").
    static LoadingScreen& Build(engine::Scene& scene);

    /// Whether any of it is on the screen, or will be in the next frame (a scene has come since
    /// its last update).
    bool IsShown() const;
    /// Whether it covers the whole screen (the loading picture alone is seen).
    bool IsCovering() const { return alpha >= 1.f; }
    /// The loading screen of the running game, if any.
    static LoadingScreen* Current();

    void Update() override;

private:
    /// Puts the curtain up when there is no scene or another one has come; true if it did.
    bool Refresh();
    void Apply();

    float alpha = 1.f;
    float spin = 0.f;
    /// The content scene last seen (compared, never used: it may be gone).
    const engine::Scene* lastScene = nullptr;
    std::string lastSceneName;
};

} // namespace fern
