#pragma once
#include "common/events/EventListenerComponents.h"

namespace fern::engine {
class Image;
}

namespace fern {

/// The red flash at the screen's edges when the egg is hit or the hero is low ("CritDmg").
/// It flashes in at once and fades out over fadeSeconds of real time.
class VignetteController : public IngameEventListenerComponent {
public:
    engine::Image* image = nullptr;
    float fadeSeconds = 0.6f;
    /// The strongest alpha of the flash.
    float peakAlpha = 0.85f;

    /// "CritDmg": flash now.
    void Flash();
    float CurrentAlpha() const { return alpha; }

    void HandleEvent(IngameEvent& ingameEvent) override;
    void Update() override;

private:
    void Apply();

    float alpha = 0.f;
};

} // namespace fern
