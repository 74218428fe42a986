/*
 * Brackets one visit of the dash state: entry switches the particles and the special attack flag
 * on and starts the dash, and exit switches both off again.
 */
#include "battle/hero/HeroDashBehaviour.h"

#include "battle/HeroController.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroDashBehaviour)

void HeroDashBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                     int layer) {
    // The base call comes first because it looks up heroController, which the null check below
    // depends on.
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    if (!heroController) return;
    heroController->DashFxEmission(true);
    heroController->Dash();
    heroController->isInSpecialAttackAnimation = true;
}

void HeroDashBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                    int layer) {
    if (heroController) {
        heroController->DashFxEmission(false);
        heroController->isInSpecialAttackAnimation = false;
    }
    HeroBaseBehaviour::OnStateExit(animator, stateInfo, layer);
}

} // namespace fern
