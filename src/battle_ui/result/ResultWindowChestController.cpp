#include "battle_ui/result/ResultWindowChestController.h"

#include <cstring>

#include "common/utils/TollekTaskExtensions.h"
#include "widgets/UiMotion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern {

void ResultWindowChestController::Awake() { homeY = engine::RectTransform::Of(gameObject()).anchoredPosition.y; }

void ResultWindowChestController::ResetChest() {
    // Tweens are stopped on both targets before position and scale are written, as one still
    // playing would overwrite the reset values.
    engine::Tweens::Kill(gameObject());
    auto& rect = engine::RectTransform::Of(gameObject());
    engine::Tweens::Kill(rect);
    rect.anchoredPosition.y = homeY;
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({1.f, 1.f, scale.z});
    opened = false;
    spitoutEventHappened = false;
    if (view.chest) view.chest->sprite = engine::SpriteRef{"ui/result/chest_closed.svg"};
    if (view.glow) view.glow->SetActive(false);
}

void ResultWindowChestController::SetTrigger(const char* trigger) {
    if (std::strcmp(trigger, "moveChestDown") == 0) {
        UiMotion::MoveY(gameObject(), -kMoveDownDistance, 0.4f);
    } else if (std::strcmp(trigger, "OpenChest") == 0) {
        opened = true;
        if (view.chest) view.chest->sprite = engine::SpriteRef{"ui/result/chest_open.svg"};
        if (view.glow) view.glow->SetActive(true);
        UiMotion::Pop(gameObject(), 1.25f, 0.3f);
        StartRoutine(SpitAfter(kOpenSeconds));
    } else if (std::strcmp(trigger, "SpitOutNewCard") == 0) {
        UiMotion::Pop(gameObject(), 1.15f, 0.2f);
        StartRoutine(SpitAfter(kSpitSeconds));
    } else if (std::strcmp(trigger, "HideChest") == 0) {
        engine::GameObject* self = &gameObject();
        UiMotion::ScaleTo(*self, 0.f, 0.2f, [self] { self->SetActive(false); });
    }
}

engine::Task ResultWindowChestController::SpitAfter(float seconds) {
    co_await TollekTaskExtensions::SecondsScaled(seconds);
    AnimationEvent_SpitOutCard();
}

} // namespace fern
