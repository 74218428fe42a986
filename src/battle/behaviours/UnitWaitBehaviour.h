#pragma once
#include "battle/behaviours/UnitBaseBehaviour.h"

namespace fern {

/// Standing still: attacks as soon as a target is found, walks on once waiting is over.
class UnitWaitBehaviour : public UnitBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(UnitWaitBehaviour, UnitBaseBehaviour)

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
