#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// The fallen hero sleeping at its respawn point: its health bar fills over the respawn time,
/// a heal glow pulses, and "SleepEnd" is set when the time is up.
class HeroSleepBehaviour : public HeroBaseBehaviour {
public:
    /// Seconds of sleep left.
    float sleepTime = 0.f;
    /// Seconds until the next heal glow.
    float effectTime = 0.f;

    /// The first glow comes this long after falling asleep, then one every kEffectInterval.
    static constexpr float kFirstEffectDelay = 0.5f;
    static constexpr float kEffectInterval = 2.f;
    static constexpr float kHealTintIntensity = 0.5f;
    /// The respawn sound starts this long before the hero wakes up.
    static constexpr float kRespawnSoundLead = 1.05f;

    FERN_STATE_BEHAVIOUR(HeroSleepBehaviour, HeroBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

private:
    bool hasSignalledEnd = false;
};

} // namespace fern
