#pragma once
#include "battle/behaviours/UnitBaseBehaviour.h"

namespace fern {

/// Running away in fear: faces away from the enemy and runs back until the fear ends or the
/// unit leaves the game area (where the unit dies).
class UnitFleeBehaviour : public UnitBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(UnitFleeBehaviour, UnitBaseBehaviour)

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
