#pragma once
#include "battle/behaviours/UnitBaseBehaviour.h"
#include "engine/assets/Fields.h"

namespace fern {

/// The attack states (swing, cooldown, stagger, special swing): keeps "KeepAttacking" and
/// "AttackCooldown" current, swaps every N-th attack for the special one and plays the wind-up
/// sound. The damage itself is dealt by the unit when the clip raises its attack event.
class UnitAttackBehaviour : public UnitBaseBehaviour {
public:
    FERN_NESTED_ENUM(AttackPhase, Attack, Cooldown, Staggered, SpecialAttack)

    /// Authored per state.
    AttackPhase attackPhase = AttackPhase::Attack;
    bool windupSoundPlayed = false;
    /// Attacks started in this state so far (kept between visits).
    int attackCount = 0;

    FERN_STATE_BEHAVIOUR(UnitAttackBehaviour, UnitBaseBehaviour, attackPhase)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

protected:
    void HandleWindupEvent() override;

private:
    void PlayWindupSound();
};

} // namespace fern
