/*
 * Extends the unit behaviour with a hero pointer and copies the hero's target and cooldown state
 * into animator parameters.
 */
#include "battle/hero/HeroBaseBehaviour.h"

#include "battle/HeroController.h"
#include "engine/animation/Animator.h"

namespace fern {

void HeroBaseBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                     int layer) {
    // Has to come first, as it sets the unit that is cast below.
    UnitBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    // Null when there is no unit or it is not a hero; UpdateTargetParameters then does nothing.
    heroController = dynamic_cast<HeroController*>(unit);
}

void HeroBaseBehaviour::UpdateTargetParameters(engine::Animator& animator) {
    if (!heroController) return;
    animator.SetBool("HasMeleeTarget", heroController->HasMeleeTarget());
    animator.SetBool("HasRangedTarget", heroController->HasRangedTarget());
    animator.SetBool("AttackCooldown", heroController->IsInCooldown());
}

} // namespace fern
