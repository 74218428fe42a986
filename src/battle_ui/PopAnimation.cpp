/*
 * Scales the object along half a sine wave, driven by an elapsed counter that Play sets to zero
 * and Update advances; a huge elapsed value means that no pop is running.
 */
#include "battle_ui/PopAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fern {

void PopAnimation::Play() { elapsed = 0.f; }

float PopAnimation::ScaleAt(float t) const {
    if (duration <= 0.f || t >= duration || t < 0.f) return 1.f;
    // With duration 0.3 and strength 0.25, t = 0.15 gives sin(pi / 2) = 1 and so a factor of 1.25.
    return 1.f + strength * std::sin(std::numbers::pi_v<float> * t / duration);
}

void PopAnimation::Update() {
    if (!IsPlaying()) return;
    elapsed += engine::Time::unscaledDeltaTime();
    ApplyScale(ScaleAt(elapsed));
}

void PopAnimation::OnDisable() {
    // A pop cut short must not leave the widget enlarged.
    elapsed = 1e9f;
    ApplyScale(1.f);
}

void PopAnimation::ApplyScale(float factor) {
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({factor, factor, scale.z});
}

} // namespace fern
