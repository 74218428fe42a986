#pragma once
#include "battle/behaviours/UnitBaseBehaviour.h"

namespace fern {

/// The walking state: moves the unit forward, shape-shifts on the distance triggers, and hands
/// over to attack ("Attack") or to waiting ("Wait").
class UnitAdvanceBehaviour : public UnitBaseBehaviour {
public:
    /// An attack was triggered in this visit; the unit only brakes and walks on.
    bool hasTarget = false;
    /// Spreads units out: each stops this much short of its attack range.
    float randomApproachOffset = 0.f;

    FERN_STATE_BEHAVIOUR(UnitAdvanceBehaviour, UnitBaseBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

private:
    void TestShapeShift();
};

} // namespace fern
