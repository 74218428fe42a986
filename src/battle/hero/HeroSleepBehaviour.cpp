/*
 * Counts down the hero's respawn time while the sleep state is active. Entry sets both timers and
 * plays the healing sound. Each update advances them, emits the glow when due, raises the hit
 * points to match the elapsed share and finally sets "SleepEnd", after which further updates do
 * nothing.
 */
#include "battle/hero/HeroSleepBehaviour.h"

#include <cmath>

#include "battle/HeroController.h"
#include "config/HeroUnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(HeroSleepBehaviour)

void HeroSleepBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                      int layer) {
    HeroBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    // Without this reset, a second sleep on the same instance would return at the top of each
    // update.
    hasSignalledEnd = false;
    effectTime = kFirstEffectDelay;
    const HeroUnitConfig* config = heroController ? heroController->heroConfig() : nullptr;
    sleepTime = config ? static_cast<float>(config->respawnCoolDown) : 0.f;
    if (config && config->healingSleepSound)
        SoundPlayback::Play(*config->healingSleepSound, heroController->transform().position());
}

void HeroSleepBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!heroController || hasSignalledEnd) return;
    const HeroUnitConfig* config = heroController->heroConfig();
    if (!config) return;
    const float dt = engine::Time::deltaTime();

    effectTime -= dt;
    if (effectTime <= 0.f) {
        engine::Vector2 feet = heroController->Feet();
        heroController->AttachFx(heroController->healFxTemplate, {feet.x, feet.y, 0.f}, true, true);
        heroController->HealFx(kHealTintIntensity);
        effectTime = kEffectInterval;
    }

    const float before = sleepTime;
    sleepTime -= dt;
    // True only in the update that crosses the lead, for example from 1.06 to 1.04 seconds. A
    // sleep no longer than the lead plays no respawn sound.
    if (before > kRespawnSoundLead && sleepTime <= kRespawnSoundLead && config->respawnSound)
        SoundPlayback::Play(*config->respawnSound, heroController->transform().position());

    // The bar fills linearly over the sleep; a respawn time of 0 wakes the hero at once.
    const int maxHealth = config->health.maxHealth;
    const float total = static_cast<float>(config->respawnCoolDown);
    const float share = total > 0.f ? 1.f - std::max(sleepTime, 0.f) / total : 1.f;
    // With 10 seconds in total, 5 left and 200 maximum health, the share is 0.5 and the goal 100;
    // a hero at 97 hit points is then healed by 3.
    const int healed = static_cast<int>(std::floor(share * static_cast<float>(maxHealth)));
    if (healed - heroController->hitPoints >= 1) heroController->HealDamage(healed - heroController->hitPoints);

    if (sleepTime <= 0.f) {
        animator.SetTrigger("SleepEnd");
        hasSignalledEnd = true;
    }
}

} // namespace fern
