#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// A melee swing of the hero. A normal swing (isCrit false) hits on the clip's Attack event; the
/// power hit (isCrit true) hits on its SpecialAttack event and keeps the hero immune to damage
/// while its state is active.
class HeroMeleeBehaviour : public HeroBaseBehaviour {
public:
    /// Authored per state: this state is the power hit.
    bool isCrit = false;

    FERN_STATE_BEHAVIOUR(HeroMeleeBehaviour, HeroBaseBehaviour, isCrit)

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;

protected:
    void HandleAttackEvent() override;
    void HandleSpecialAttackEvent() override;
};

} // namespace fern
