#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// The hero's sling: fires its ranged attack on the clip's Attack event.
class HeroRangedBehaviour : public HeroBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(HeroRangedBehaviour, HeroBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

protected:
    void HandleAttackEvent() override;
};

} // namespace fern
