/*
 * Fires the hero's ranged attack when the clip reports its attack event, and refreshes the
 * animator's target parameters on entry and on each update so that the state machine can react to
 * current targets.
 */
#include "battle/hero/HeroRangedBehaviour.h"

#include "battle/HeroController.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroRangedBehaviour)

void HeroRangedBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                       int layer) {
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    UpdateTargetParameters(animator);
}

void HeroRangedBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    UpdateTargetParameters(animator);
}

void HeroRangedBehaviour::HandleAttackEvent() {
    if (heroController) heroController->FireRanged();
}

} // namespace fern
