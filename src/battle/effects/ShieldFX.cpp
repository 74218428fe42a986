/*
 * Runs the shield as a timer on a game object that is switched on and off. Activation enables the
 * object, Update counts up to the duration, and the "out" clip's event then disables it again.
 */
#include "battle/effects/ShieldFX.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace fern {

FERN_COMPONENT_IMPL(ShieldFX)

void ShieldFX::Awake() { animator = GetComponentInChildren<engine::Animator>(true); }

void ShieldFX::OnEnable() { uptime = 0.f; }

// False during the "out" animation, although the object is still enabled then.
bool ShieldFX::IsActive() const { return gameObject().ActiveInHierarchy() && uptime < duration; }

void ShieldFX::Update() {
    // Once the time is up this returns early, so "out" is triggered once and not on every frame of
    // the out animation.
    if (!IsActive()) return;
    uptime += engine::Time::deltaTime();
    if (uptime < duration) return;
    // Without a state machine no out animation will ever end the shield: it ends here.
    if (animator)
        animator->SetTrigger("out");
    else
        OutAnimationEvent();
}

void ShieldFX::OnAnimationEvent(const std::string& function, int) {
    if (function == "OutAnimationEvent") OutAnimationEvent();
}

void ShieldFX::ActivateShield(float newDuration) {
    // The time run so far stays: a 5 second recast after 3 seconds leaves 2.
    duration = newDuration;
    // Enabling a disabled object runs OnEnable, which resets the uptime.
    gameObject().SetActive(true);
}

void ShieldFX::ShieldHit() {
    if (animator) animator->SetTrigger("hit");
}

void ShieldFX::OutAnimationEvent() { gameObject().SetActive(false); }

} // namespace fern
