/*
 * Shows or hides an arrow and bobs it from its rest height.
 */
#include "battle_ui/TutorialArrowController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace fern {

void TutorialArrowController::Show(bool show, bool animated) {
    isShown = show;
    if (show && !animated) phase = 0.f;
    gameObject().SetActive(show);
}

void TutorialArrowController::Update() {
    auto& rect = engine::RectTransform::Of(gameObject());
    if (!hasRest) {
        // Taken on the first Update, before any bobbing is added; later outside changes to y are
        // overwritten.
        restY = rect.anchoredPosition.y;
        hasRest = true;
    }
    phase += engine::Time::unscaledDeltaTime();
    // Swings between 0 and 14 units, one bob per pi/4 s.
    rect.anchoredPosition.y = restY + 14.f * std::abs(std::sin(phase * 4.f));
}

} // namespace fern
