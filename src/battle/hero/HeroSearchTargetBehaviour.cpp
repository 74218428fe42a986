/*
 * Writes the hero's target and cooldown parameters to the animator on entry and on each update; it
 * starts no attack itself and leaves the next step to the state machine.
 */
#include "battle/hero/HeroSearchTargetBehaviour.h"

#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroSearchTargetBehaviour)

void HeroSearchTargetBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                             int layer) {
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    UpdateTargetParameters(animator);
}

void HeroSearchTargetBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    UpdateTargetParameters(animator);
}

} // namespace fern
