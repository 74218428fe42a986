#include "battle/hero/HeroRunBehaviour.h"

#include <algorithm>

#include "common/events/AudioEventService.h"
#include "battle/HeroController.h"
#include "config/HeroUnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Time.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroRunBehaviour)

void HeroRunBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                    int layer) {
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    if (!heroController || !heroController->unitConfig) return;
    const bool isBackwards = animator.GetBool("Backwards");
    heroController->FaceBackwards(isBackwards);
    const float speed = heroController->unitConfig->movement.runSpeed;
    runVector = {isBackwards ? -speed : speed, 0.f, 0.f};
    if (const HeroUnitConfig* config = heroController->heroConfig(); config && config->runningSound)
        SoundPlayback::Play(*config->runningSound, heroController->transform().position());
}

void HeroRunBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    if (!heroController) return;
    const float factor = SpeedFactor(animator, layer);
    const float dt = engine::Time::deltaTime();
    engine::Vector3 step{runVector.x * dt * factor, runVector.y * dt * factor, runVector.z * dt * factor};
    // A zero step, as with a frame time of 0 or at the very end of "Break", skips the call.
    if (step.x != 0.f || step.y != 0.f) heroController->Move(step);
}

void HeroRunBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                   int layer) {
    if (heroController) {
        // The parameter is read anew, so the hero leaves facing the way it asks for now, even if
        // it changed during the run.
        heroController->FaceBackwards(animator.GetBool("Backwards"));
        if (const HeroUnitConfig* config = heroController->heroConfig(); config && config->runningSound)
            AudioEventService::StopSfx(config->runningSound.get());
    }
    HeroBaseBehaviour::OnStateExit(animator, stateInfo, layer);
}

float HeroRunBehaviour::SpeedFactor(const engine::Animator& animator, int layer) {
    if (!animator.IsInTransition(layer)) return 1.f;
    engine::AnimatorTransitionInfo transition = animator.GetTransitionInfo(layer);
    if (transition.IsName("Break")) return 1.f - transition.normalizedTime;
    // The floor of 0.1 gets the hero moving at once: progress 0.04 gives 0.1, progress 0.5 gives
    // 0.5.
    if (transition.IsName("Accelerate")) return std::max(transition.normalizedTime, 0.1f);
    return 1.f;
}

} // namespace fern
