#pragma once
// Common ground of the hero's state behaviours: the unit behaviour base (clip events of the
// state's visit reach the hooks) plus the hero component of the animated object.
#include "battle/behaviours/UnitBaseBehaviour.h"

namespace fern {

class HeroController;

class HeroBaseBehaviour : public UnitBaseBehaviour {
public:
    /// Found when the state is entered; null on an object without a HeroController.
    HeroController* heroController = nullptr;

    FERN_ABSTRACT_STATE_BEHAVIOUR(HeroBaseBehaviour, UnitBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

protected:
    /// Sets "HasMeleeTarget", "HasRangedTarget" and "AttackCooldown" (the hero's cooldown timer
    /// is running) from the hero's targets now.
    void UpdateTargetParameters(engine::Animator& animator);
};

} // namespace fern
