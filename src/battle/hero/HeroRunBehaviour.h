#pragma once
#include "battle/hero/HeroBaseBehaviour.h"
#include "engine/core/Vector.h"

namespace fern {

/// The hero running where the player steers. The direction is fixed when the state is
/// entered (the state machine has a state per direction); the speed eases in during a
/// transition named "Accelerate" and out during one named "Break".
class HeroRunBehaviour : public HeroBaseBehaviour {
public:
    /// World units per second; x negative when running backwards.
    engine::Vector3 runVector;

    FERN_STATE_BEHAVIOUR(HeroRunBehaviour, HeroBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

    /// The share of the run speed used now: 1 - progress during "Break", max(progress, 0.1)
    /// during "Accelerate", else 1.
    static float SpeedFactor(const engine::Animator& animator, int layer);
};

} // namespace fern
