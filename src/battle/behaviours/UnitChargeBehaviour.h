#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace fern {

class UnitController;

/// The charge state: the unit runs forward at full speed without braking; what it hits is the
/// ChargerUnitController's business.
class UnitChargeBehaviour : public engine::StateMachineBehaviour {
public:
    UnitController* unit = nullptr;

    FERN_STATE_BEHAVIOUR(UnitChargeBehaviour, engine::StateMachineBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
