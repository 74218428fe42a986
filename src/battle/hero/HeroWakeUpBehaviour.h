#pragma once
#include "battle/hero/HeroBaseBehaviour.h"

namespace fern {

/// The hero getting up after its sleep; when the state ends the hero respawns (joins the game
/// again at full health).
class HeroWakeUpBehaviour : public HeroBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(HeroWakeUpBehaviour, HeroBaseBehaviour)

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layer) override;
};

} // namespace fern
