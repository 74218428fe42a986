#include "worldmap/SlidingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace fern {

void SlidingPanel::CaptureOriginalPosition() {
    if (hasOriginal) return;
    originalPosition = engine::RectTransform::Of(gameObject()).anchoredPosition;
    hasOriginal = true;
}

void SlidingPanel::Show(bool show, bool animated) {
    if (show == isShown) return;
    CaptureOriginalPosition();
    isShown = show;
    auto& rect = engine::RectTransform::Of(gameObject());
    const engine::Vector2 hidden{originalPosition.x + hiddenOffset.x, originalPosition.y + hiddenOffset.y};
    const engine::Vector2 target = show ? originalPosition : hidden;
    engine::Tweens::Kill(rect);
    if (!animated) {
        rect.anchoredPosition = target;
        return;
    }
    rect.anchoredPosition = show ? hidden : originalPosition;
    engine::UiTweens::AnchorPos(rect, target, 1.f / 6.f).SetEase(engine::Ease::InOutSine).SetUnscaled(true);
}

} // namespace fern
