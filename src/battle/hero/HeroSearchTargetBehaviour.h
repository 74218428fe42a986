#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// The hero standing and looking for something to fight: keeps the target parameters current
/// so that the state machine swings at a melee target or shoots at a ranged one.
class HeroSearchTargetBehaviour : public HeroBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(HeroSearchTargetBehaviour, HeroBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
