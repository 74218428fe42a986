#pragma once
#include "battle/behaviours/UnitBaseBehaviour.h"

namespace fern {

class HealerUnitController;

/// Base of the healer's states: finds the healer component when the state is entered.
class SpellcasterBaseBehaviour : public UnitBaseBehaviour {
public:
    HealerUnitController* spellcasterController = nullptr;

    FERN_ABSTRACT_STATE_BEHAVIOUR(SpellcasterBaseBehaviour, UnitBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
