#include "widgets/CardLevelBarController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

FERN_COMPONENT_IMPL(CardLevelBarController)

namespace {

void Show(engine::GameObject* object, bool isShown) {
    if (object && object->activeSelf() != isShown) object->SetActive(isShown);
}

void Show(engine::Component* component, bool isShown) {
    if (component) Show(&component->gameObject(), isShown);
}

void SetWidth(engine::RectTransform* bar, float width) {
    if (bar) bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(0.f, width));
}

/// The share of the bar that `count` fills; a unit without a card requirement shows it full.
float Share(float count, int required) {
    if (required <= 0) return 1.f;
    return std::clamp(count / static_cast<float>(required), 0.f, 1.f);
}

} // namespace

void CardLevelBarController::Awake() { fullWidth = FullWidth(); }

float CardLevelBarController::FullWidth() const {
    if (fullWidth > 0.f) return fullWidth;
    return view.greenBar ? view.greenBar->size().x : 0.f;
}

void CardLevelBarController::UpdateModel(const Model& model, bool animate, float animDelay) {
    if (!(fullWidth > 0.f)) fullWidth = FullWidth();
    current = model;
    countAnimation.isRunning = false;
    if (view.levelLabel) view.levelLabel->text = std::to_string(model.level);

    if (model.isMaxed) {
        Show(view.blueBar, true);
        Show(view.greenBar, false);
        Show(view.whiteBar, false);
        Show(view.greenArrowIcon, false);
        Show(view.maxedOutLabel, true);
        Show(view.progressLabel, false);
        SetWidth(view.blueBar, fullWidth);
        animatedCardsCollected = static_cast<float>(model.cardsCollected);
        return;
    }

    Show(view.maxedOutLabel, false);
    Show(view.progressLabel, true);
    int before = model.cardsCollected - model.cardsJustGained;
    bool wasReady = before >= model.cardsRequired;
    Show(view.blueBar, !wasReady);
    Show(view.greenBar, wasReady);
    Show(view.whiteBar, model.cardsJustGained > 0);
    Show(view.greenArrowIcon, wasReady);
    SetWidth(view.whiteBar, Share(static_cast<float>(model.cardsCollected), model.cardsRequired) * fullWidth);
    if (animate && model.cardsJustGained != 0) {
        countAnimation = CountAnimation{true, static_cast<float>(before), std::max(0.f, animDelay), 0.f};
        ShowCount(static_cast<float>(before));
    } else {
        ShowCount(static_cast<float>(model.cardsCollected));
    }
}

void CardLevelBarController::Update() {
    if (!countAnimation.isRunning) return;
    countAnimation.elapsed += engine::Time::unscaledDeltaTime();
    float t = (countAnimation.elapsed - countAnimation.delay) / kCountSeconds;
    if (t <= 0.f) return;
    float to = static_cast<float>(current.cardsCollected);
    if (t >= 1.f) {
        countAnimation.isRunning = false;
        ShowCount(to);
        return;
    }
    ShowCount(countAnimation.from + (to - countAnimation.from) * t);
}

void CardLevelBarController::ShowCount(float c) {
    animatedCardsCollected = c;
    int whole = static_cast<int>(std::floor(c));
    if (view.progressLabel)
        view.progressLabel->text = std::to_string(whole) + " / " + std::to_string(current.cardsRequired);
    SetWidth(view.blueBar, Share(std::min(c, static_cast<float>(current.cardsRequired)), current.cardsRequired) *
                               fullWidth);
    if (!current.isMaxed && whole >= current.cardsRequired) {
        Show(view.blueBar, false);
        Show(view.greenBar, true);
        Show(view.greenArrowIcon, true);
    }
}

} // namespace fern
