#include "battle_ui/TutorialArrowController.h"

#include <cmath>

#include "battle_ui/ButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern {

void TutorialArrowController::Show(bool show, bool animated) {
    isShown = show;
    if (show && !animated) phase = 0.f;
    gameObject().SetActive(show);
}

TutorialArrowController& TutorialArrowController::Create(engine::GameObject& parent, float gap, bool pointsUp) {
    constexpr engine::Vector2 kSize{80.f, 90.f};
    engine::GameObject& object = parent.scene().CreateGameObject("Tutorial Arrow", &parent.transform());
    const float offset = gap + kSize.y * 0.5f;
    engine::RectTransform::Of(object).PinTo({0.5f, pointsUp ? 0.f : 1.f}, {0.f, pointsUp ? -offset : offset}, kSize);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = engine::SpriteRef{pointsUp ? "ui/hud/arrow_up.svg" : "ui/hud/arrow.svg"};
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& arrow = object.AddComponent<TutorialArrowController>();
    arrow.bobDirection = pointsUp ? -1.f : 1.f;
    object.SetActive(false);
    return arrow;
}

TutorialArrowController& TutorialArrowController::AttachTo(ButtonController& button) {
    if (!button.view.tutorialArrow) button.view.tutorialArrow = &Create(button.gameObject());
    return *button.view.tutorialArrow;
}

void TutorialArrowController::Update() {
    auto& rect = engine::RectTransform::Of(gameObject());
    if (!hasRest) {
        restY = rect.anchoredPosition.y;
        hasRest = true;
    }
    phase += engine::Time::unscaledDeltaTime();
    rect.anchoredPosition.y = restY + bobDirection * 14.f * std::abs(std::sin(phase * 4.f));
}

} // namespace fern
