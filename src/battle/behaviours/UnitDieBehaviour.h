#pragma once
#include "engine/animation/StateMachineBehaviour.h"

namespace fern {

/// The death state: picks one of three death animations ("DieBlend" 0, 0.5 or 1), never the one
/// the previous dying unit showed, so a crowd does not fall in unison.
class UnitDieBehaviour : public engine::StateMachineBehaviour {
public:
    /// The variant picked last by any unit; every battle starts from kFirstLastVariation.
    static constexpr int kFirstLastVariation = 2;
    static int lastVariation;

    FERN_STATE_BEHAVIOUR(UnitDieBehaviour, engine::StateMachineBehaviour)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

    /// A variant 0..2 other than lastVariation, which it becomes.
    static int PickVariation();
};

} // namespace fern
