#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace fern::engine {
class CanvasGroup;
class Scene;
} // namespace fern::engine

namespace fern {

class IntroController;

/// The intro's pictures: a few story panels shown one after the other, each fading into the
/// next, on unscaled time (the intro plays whatever the time scale).
class IntroSlideshow : public engine::Component {
public:
    static constexpr float kSecondsPerSlide = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;

    std::vector<engine::CanvasGroup*> slides;

    float Length() const { return kSecondsPerSlide * static_cast<float>(slides.size()); }
    void Start() override { Show(); }
    void Update() override;

private:
    void Show();
    float playedFor = 0.f;
};

/// Draws the intro into "Intro Scene": the story panels (the egg in the fern moor, the
/// Neanders coming out of their gates, the hero and the dinos standing guard) with their
/// captions, the full-screen first-touch button and the skip button; wires them into `intro`,
/// whose length becomes the slideshow's.
struct IntroView {
    static constexpr int kSortOrder = 10;
    static void Build(engine::Scene& scene, IntroController& intro);
};

} // namespace fern
