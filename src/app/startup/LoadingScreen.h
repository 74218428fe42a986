#pragma once
#include "engine/core/Component.h"

namespace fern::engine {
class CanvasGroup;
class RectTransform;
} // namespace fern::engine

namespace fern {

/// The screen between two scenes, in "App Scene" above everything: while no content scene is
/// loaded (the one left is gone, the next still loading) it covers the screen with the
/// loading picture; once the next scene is there it fades out over `kFadeSeconds` of unscaled
/// time. While it covers the screen it swallows every touch, so taps during a scene change do
/// nothing.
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

    /// Whether any of it is on the screen.
    bool IsShown() const { return alpha > 0.f; }
    /// The loading screen of the running game, if any.
    static LoadingScreen* Current();

    void Update() override;

private:
    void Apply();

    float alpha = 1.f;
    float spin = 0.f;
};

} // namespace fern
