/*
 * Runs a melee swing from its animator state: the target parameters are refreshed on entry and on
 * each update, while the damage waits for a clip event. isCrit selects which of the two events
 * counts, so a clip carrying both still hits through one of them.
 */
#include "battle/hero/HeroMeleeBehaviour.h"

#include "battle/HeroController.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroMeleeBehaviour)

void HeroMeleeBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                      int layer) {
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    if (isCrit && heroController) heroController->isInSpecialAttackAnimation = true;
    UpdateTargetParameters(animator);
}

void HeroMeleeBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    UpdateTargetParameters(animator);
}

void HeroMeleeBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                     int layer) {
    // Same condition as on entry, so a normal swing does not clear a flag it never set.
    if (isCrit && heroController) heroController->isInSpecialAttackAnimation = false;
    HeroBaseBehaviour::OnStateExit(animator, stateInfo, layer);
}

void HeroMeleeBehaviour::HandleAttackEvent() {
    if (!isCrit && heroController) heroController->DealMeleeDamage(false);
}

void HeroMeleeBehaviour::HandleSpecialAttackEvent() {
    if (isCrit && heroController) heroController->DealMeleeDamage(true);
}

} // namespace fern
