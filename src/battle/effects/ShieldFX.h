#pragma once
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Animator;
}

namespace fern {

/// The hero's shield bubble. The hero counts as shielded while this object is active, which
/// includes the "out" animation after the shield's time has run out.
class ShieldFX : public engine::Component, public engine::AnimationEventReceiver {
public:
    float duration = 0.f;
    float uptime = 0.f;

    FERN_COMPONENT(ShieldFX, engine::Component, duration)

    void Awake() override;
    /// A shield that becomes active starts its time afresh.
    void OnEnable() override;
    /// Counts the shield's time; when it runs out the "out" animation starts.
    void Update() override;
    void OnAnimationEvent(const std::string& function, int parameter) override;

    bool IsActive() const;
    /// Raises the shield for `duration` seconds. Raising it again while it is up only sets the
    /// duration: the time already run counts, so a recast does not lengthen the shield.
    void ActivateShield(float duration);
    /// Plays the hit animation (a blow bounced off the shield).
    void ShieldHit();
    /// Called by the end of the out animation: the shield goes down.
    void OutAnimationEvent();

private:
    engine::Animator* animator = nullptr;
};

} // namespace fern
