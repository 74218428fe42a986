/*
 * Runs a star countdown in game time and draws it. Update steps the clock through Advance and then
 * redraws bar, mark and stars from the same state, so the picture shows the time just reached.
 * UpdateModel only supplies the limits; the state begins stopped, so time moves only after
 * StartCountDown.
 */
#include "battle_ui/StarTimerPanel.h"

#include <algorithm>
#include <cmath>

#include "config/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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
    // Time and stars stay as they are, so CompletionTime and StarsRemaining still give the result
    // after the stop.
    state.isStopped = true;
    isClose = false;
    if (view.animation) {
        view.animation->SetBool("IsClose", false);
        view.animation->SetTrigger("Cancel");
    }
}

void StarTimerPanel::Update() {
    Advance(engine::Time::deltaTime());
    Redraw();
}

void StarTimerPanel::Advance(float dt) {
    if (state.isStopped || state.time >= model.starTime2Stars) return;
    // The limit now being run down. With limits of 60 and 90 s, a 0.2 s step from 59.9 passes 60
    // and leaves 2 stars; after that 90 is the limit, and passing it leaves 1.
    float limit = state.time < model.starTime3Stars ? model.starTime3Stars : model.starTime2Stars;
    if (state.time < limit && state.time + dt >= limit) {
        if (view.animation) view.animation->SetTrigger("DecreaseStars");
        --state.starsRemaining;
    }
    float closeTime = model.starTimerConfig ? model.starTimerConfig->itsCloseTime : 0.f;
    isClose = closeTime >= limit - (state.time + dt);
    if (view.animation) view.animation->SetBool("IsClose", isClose);
    state.time += dt;
}

void StarTimerPanel::Redraw() {
    float limit2 = model.starTime2Stars;
    if (view.timeFill) {
        view.timeFill->SetFillAmount(limit2 > 0.f ? 1.f - state.time / limit2 : 0.f);
        // The bar blinks red while the next star is about to go.
        bool blink = isClose && !state.isStopped && std::fmod(engine::Time::unscaledTime(), 0.5f) < 0.25f;
        view.timeFill->color = blink ? engine::Color{0.95f, 0.25f, 0.2f, 1.f} : engine::Color{1.f, 0.82f, 0.2f, 1.f};
    }
    if (view.threeStarMark && limit2 > 0.f) {
        // The bar empties from the right: the third star goes when the fill passes this point.
        float at = std::clamp(1.f - model.starTime3Stars / limit2, 0.f, 1.f);
        // Same scale as the fill: limits of 60 and 90 s put the mark at 1 - 60/90 = 0.33, where
        // the fill stands at 60 s.
        view.threeStarMark->anchorMin.x = at;
        view.threeStarMark->anchorMax.x = at;
    }
    for (std::size_t i = 0; i < view.stars.size(); ++i) {
        if (!view.stars[i]) continue;
        bool kept = static_cast<int>(i) < state.starsRemaining;
        view.stars[i]->color = kept ? engine::Color{1.f, 1.f, 1.f, 1.f} : engine::Color{0.25f, 0.25f, 0.3f, 0.8f};
    }
}

// 42.5 gives 42 and 43.5 gives 44 in the default rounding mode.
int StarTimerPanel::CompletionTime() const { return static_cast<int>(std::nearbyint(state.time)); }

} // namespace fern
