#pragma once
#include "battle/behaviours/SpellcasterBaseBehaviour.h"

namespace fern {

/// The healer's walking (or, with isWaiting, standing) state: casts ("Cast") when a friend
/// needs healing, otherwise keeps its distance behind the front ("Wait").
class SpellcasterAdvanceBehaviour : public SpellcasterBaseBehaviour {
public:
    /// A cast was triggered in this visit of the state.
    bool hasTarget = false;
    /// Authored: the state stands still.
    bool isWaiting = false;

    FERN_STATE_BEHAVIOUR(SpellcasterAdvanceBehaviour, SpellcasterBaseBehaviour, isWaiting)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
