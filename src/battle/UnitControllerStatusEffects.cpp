// The unit's status effect operations. The timed effects themselves (intensity fades, tints,
// speed factors) are the status effects' own business; here the unit keeps the rules that the
// battle flow relies on: the stagger and flee triggers, and the death fade that returns the
// unit to its pool one second after its death animation.
#include "app/utils/TollekTaskExtensions.h"
#include "battle/UnitController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

engine::Task DisableAfter(UnitController& unit, float seconds) {
    co_await TollekTaskExtensions::SecondsScaled(seconds);
    unit.DisableUnit();
}

} // namespace

void UnitController::Stagger() { SetAnimationTrigger("Stagger"); }

void UnitController::Freeze(float) {}

void UnitController::Flee() {
    engine::Log::Info("Triggered flee for unit " + name());
    SetAnimationTrigger("Flee");
}

void UnitController::HealFx(float) {}

void UnitController::RageFx(const RageSpellConfig&) {}

RageEffect* UnitController::FindRageEffect() const { return nullptr; }

void UnitController::DeathFadeOut() {
    if (animation) animation->SetEnabled(false);
    if (IsActiveAndEnabled())
        StartRoutine(DisableAfter(*this, 1.f));
    else
        DisableUnit();
}

void UnitController::UpdateStatusEffects(float) {}

void UnitController::StopSpeedEffects() {}

void UnitController::StopAllEffects() {
    StopAttachedEffect();
    statusEffects.clear();
}

} // namespace fern
