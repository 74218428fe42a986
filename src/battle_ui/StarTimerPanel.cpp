#include "battle_ui/StarTimerPanel.h"

#include <cmath>

#include "config/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace fern {

void StarTimerPanel::UpdateModel(const engine::Ref<StarTimerConfig>& starTimerConfig, float starTime2Stars,
                                 float starTime3Stars) {
    model.starTimerConfig = starTimerConfig;
    model.starTime2Stars = starTime2Stars;
    model.starTime3Stars = starTime3Stars;
}

void StarTimerPanel::StartCountDown() {
    state.isStopped = false;
    state.time = 0.f;
    state.starsRemaining = 3;
}

void StarTimerPanel::StopCountDown() {
    state.isStopped = true;
    if (view.animation) {
        view.animation->SetBool("IsClose", false);
        view.animation->SetTrigger("Cancel");
    }
}

void StarTimerPanel::Update() { Advance(engine::Time::deltaTime()); }

void StarTimerPanel::Advance(float dt) {
    if (state.isStopped || state.time >= model.starTime2Stars) return;
    float limit = state.time < model.starTime3Stars ? model.starTime3Stars : model.starTime2Stars;
    if (state.time < limit && state.time + dt >= limit) {
        if (view.animation) view.animation->SetTrigger("DecreaseStars");
        --state.starsRemaining;
    }
    float closeTime = model.starTimerConfig ? model.starTimerConfig->itsCloseTime : 0.f;
    if (view.animation) view.animation->SetBool("IsClose", closeTime >= limit - (state.time + dt));
    state.time += dt;
}

int StarTimerPanel::CompletionTime() const { return static_cast<int>(std::nearbyint(state.time)); }

} // namespace fern
