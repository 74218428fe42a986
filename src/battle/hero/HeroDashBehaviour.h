#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// The dash: on entering, the dash particles start, the hero dashes (damage and the leap
/// forward) and is immune; on leaving, particles and immunity end.
class HeroDashBehaviour : public HeroBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(HeroDashBehaviour, HeroBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
