#include "engine/ui/windows/WindowAnimationBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern::engine {

FERN_STATE_BEHAVIOUR_IMPL(WindowAnimationBehaviour)

void WindowAnimationBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    controller = animator.GetComponent<WindowController>();
    isAnimationFinished = false;
    if (controller) controller->NotifyAnimationStart(windowState);
}

void WindowAnimationBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo& stateInfo, int) {
    if (isAnimationFinished || !controller || stateInfo.normalizedTime <= 1.f) return;
    isAnimationFinished = true;
    controller->NotifyAnimationEnd(windowState);
}

} // namespace fern::engine
