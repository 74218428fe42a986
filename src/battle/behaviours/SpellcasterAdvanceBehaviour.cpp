/*
 * Drives the healer's walk each update and then decides between waiting and casting. The checks
 * run in a fixed order: cooldown first, then a cast already triggered, then a new heal target, and
 * last the distance to the front.
 */
#include "battle/behaviours/SpellcasterAdvanceBehaviour.h"

#include "battle/behaviours/HealerUnitController.h"
#include "battle/behaviours/UnitMovement.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(SpellcasterAdvanceBehaviour)

void SpellcasterAdvanceBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                               int layer) {
    SpellcasterBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    hasTarget = false;
}

void SpellcasterAdvanceBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                                int layer) {
    HealerUnitController* healer = spellcasterController;
    if (!healer || !healer->unitConfig || !healer->IsAlive()) return;
    if (!isWaiting) UnitMovement::Walk(*healer, 1.f, UnitMovement::BrakingFactor(animator, layer, "BreakAndAttack"));
    if (healer->IsInCooldown()) {
        animator.SetBool("Wait", true);
        return;
    }
    // After a cast trigger, "Wait" keeps its value until the state is entered again, unless a
    // cooldown sets it.
    if (hasTarget) return;
    if (healer->FindHealTarget()) {
        animator.SetTrigger("Cast");
        hasTarget = true;
        return;
    }
    // Written on every pass that gets here, so it also clears a wait set earlier.
    animator.SetBool("Wait", healer->IsCloseToFront() || healer->ShouldWait());
}

} // namespace fern
