#include "battle/hero/HeroWakeUpBehaviour.h"

#include "battle/HeroController.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroWakeUpBehaviour)

void HeroWakeUpBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                      int layer) {
    HeroController* hero = heroController;
    HeroBaseBehaviour::OnStateExit(animator, stateInfo, layer);
    // A level that ended while the hero slept stops it (a rebind exits this state too): only a
    // hero that is still out of the game and has its driver comes back.
    if (hero && !hero->IsAlive()) hero->Respawn();
}

} // namespace fern
