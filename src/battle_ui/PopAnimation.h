#pragma once
#include "engine/core/Component.h"

namespace fern {

/// The HUD's "Pop": a short bounce of the object's scale that says "ready now" or "changed".
/// It runs on unscaled time so that a pop started just before a pause still finishes.
class PopAnimation : public engine::Component {
public:
    /// Seconds of one pop.
    float duration = 0.3f;
    /// How much larger the object gets at the top of the bounce (0.25 = a quarter).
    float strength = 0.25f;

    /// Starts (or restarts) the pop.
    void Play();
    bool IsPlaying() const { return elapsed < duration; }
    /// The scale factor at `t` seconds into a pop.
    float ScaleAt(float t) const;

    void Update() override;
    void OnDisable() override;

private:
    void ApplyScale(float factor);

    float elapsed = 1e9f;
};

} // namespace fern
