/*
 * Looks for a target on each update and triggers "Attack" when there is one, otherwise keeps
 * "Wait" in line with the unit. A dead unit, or one without a config, leaves both parameters
 * alone.
 */
#include "battle/behaviours/UnitWaitBehaviour.h"

#include "battle/UnitController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitWaitBehaviour)

void UnitWaitBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!unit || !unit->unitConfig || !unit->IsAlive()) return;
    // "Wait" keeps its last value on a frame that finds a target.
    if (unit->FindTarget(unit->unitConfig->attack))
        animator.SetTrigger("Attack");
    else
        animator.SetBool("Wait", unit->ShouldWait());
}

} // namespace fern
