#include "widgets/UiMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace fern {

namespace {

void SetScale(engine::GameObject& object, float scale) {
    engine::Vector3 s = object.transform().localScale();
    object.transform().SetLocalScale({scale, scale, s.z});
}

} // namespace

void UiMotion::Pop(engine::GameObject& object, float fromScale, float seconds, float delay) {
    if (!engine::Tweener::Current()) {
        SetScale(object, 1.f);
        return;
    }
    engine::Tweens::Kill(object);
    SetScale(object, fromScale);
    engine::Tweens::Scale(object.transform(), 1.f, seconds).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void UiMotion::ScaleTo(engine::GameObject& object, float toScale, float seconds,
                                 std::function<void()> onDone) {
    if (!engine::Tweener::Current()) {
        SetScale(object, toScale);
        if (onDone) onDone();
        return;
    }
    engine::Tweens::Kill(object);
    auto& tween = engine::Tweens::Scale(object.transform(), toScale, seconds);
    tween.SetEase(engine::Ease::InBack);
    if (onDone) tween.OnComplete(std::move(onDone));
}

void UiMotion::Fade(engine::CanvasGroup& group, float from, float to, float seconds) {
    if (!engine::Tweener::Current()) {
        group.alpha = to;
        return;
    }
    group.alpha = from;
    engine::UiTweens::Fade(group, to, seconds).SetEase(engine::Ease::OutQuad);
}

void UiMotion::MoveY(engine::GameObject& object, float dy, float seconds) {
    auto& rect = engine::RectTransform::Of(object);
    float to = rect.anchoredPosition.y + dy;
    if (!engine::Tweener::Current()) {
        rect.anchoredPosition.y = to;
        return;
    }
    engine::UiTweens::AnchorPosY(rect, to, seconds).SetEase(engine::Ease::OutQuad);
}

void UiMotion::MoveToX(engine::GameObject& object, float x, float seconds) {
    auto& rect = engine::RectTransform::Of(object);
    if (!engine::Tweener::Current()) {
        rect.anchoredPosition.x = x;
        return;
    }
    engine::UiTweens::AnchorPosX(rect, x, seconds).SetEase(engine::Ease::OutQuad);
}

} // namespace fern
