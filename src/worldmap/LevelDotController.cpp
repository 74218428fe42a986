#include "worldmap/LevelDotController.h"

#include <algorithm>
#include <string>

#include "config/UnlockableConfig.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "metagame/MetagameEvents.h"

namespace fern {

namespace {

const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
const engine::Color kGreyed{0.62f, 0.62f, 0.66f, 1.f};

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

} // namespace

int LevelDotController::ShownStars() const { return std::clamp(model.starsAquired, 0, kMaxStars); }

void LevelDotController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const auto [island, level] = model.levelId.AsHumanizedTuple();
    if (view.levelNumberLabel) view.levelNumberLabel->SetText(std::to_string(island) + " - " + std::to_string(level));
    if (ButtonController* button = view.buttonController) {
        ButtonController::Model buttonModel;
        buttonModel.onClick = [this] { HandleButtonClick(); };
        buttonModel.highlightModel = model.tutorialHighlight;
        button->UpdateModel(std::move(buttonModel));
    }
    if (view.levelDotBase) {
        view.levelDotBase->sprite = engine::SpriteRef{model.levelDotInactive ? kInactiveSprite : kActiveSprite};
        view.levelDotBase->color = model.levelDotInactive ? kGreyed : kWhite;
    }
    if (view.unlockIconImage) view.unlockIconImage->color = model.levelDotInactive ? kGreyed : kWhite;
    SetActive(view.lockIcon, model.levelDotInactive);
    SetActive(view.pawImage, model.starsAquired == 0 && !model.unlockable && !model.levelDotInactive);
    const int shown = ShownStars();
    for (int i = 0; i < kMaxStars; ++i) {
        engine::Image* star = view.stars[static_cast<std::size_t>(i)];
        if (!star) continue;
        star->sprite = engine::SpriteRef{i < shown ? kStarFullSprite : kStarEmptySprite};
        star->gameObject().transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    ShowUnlockable(model.unlockable, false);
}

void LevelDotController::Show() {
    SetActive(&gameObject(), true);
    SetActive(view.currentGlow, IsActiveLevel());
    PopNewStars();
    ShowUnlockable(model.unlockable, true);
}

void LevelDotController::Hide() { SetActive(&gameObject(), false); }

void LevelDotController::HandleButtonClick() {
    if (model.levelDotInactive) {
        PlayLockedFeedback();
        return;
    }
    MetagameEvents::ChooseLevel(model.levelId);
}

void LevelDotController::PlayLockedFeedback() {
    engine::GameObject* lock = view.lockIcon ? view.lockIcon : &gameObject();
    engine::Transform& t = lock->transform();
    engine::Tweens::Kill(t.gameObject());
    t.SetLocalRotation(0.f);
    auto& sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::Tweens::Rotate(t, 14.f, 0.06f))
        .Append(engine::Tweens::Rotate(t, -14.f, 0.1f))
        .Append(engine::Tweens::Rotate(t, 8.f, 0.08f))
        .Append(engine::Tweens::Rotate(t, 0.f, 0.06f));
    sequence.SetTarget(t.gameObject());
}

void LevelDotController::PopNewStars() {
    const int shown = ShownStars();
    const int claimed = std::clamp(model.starsClaimed, 0, shown);
    for (int i = claimed; i < shown; ++i) {
        engine::Image* star = view.stars[static_cast<std::size_t>(i)];
        if (!star) continue;
        engine::Transform& t = star->gameObject().transform();
        t.SetLocalScale({0.f, 0.f, 1.f});
        engine::Tweens::Scale(t, 1.f, 0.35f).SetDelay(0.6f + 0.45f * static_cast<float>(i - claimed))
            .SetEase(engine::Ease::OutBack);
    }
}

void LevelDotController::ShowUnlockable(const engine::Ref<UnlockableConfig>& unlockable, bool animate) {
    if (!view.unlockIcon) return;
    if (!unlockable) {
        SetActive(view.unlockIcon, false);
        return;
    }
    SetActive(view.unlockIcon, true);
    if (view.unlockIconImage) view.unlockIconImage->sprite = unlockable->GetIcon();
    engine::Transform& t = view.unlockIcon->transform();
    t.SetLocalScale({1.f, 1.f, 1.f});
    t.SetLocalRotation(0.f);
    if (!model.claimUnlockable) return;
    if (!animate) {
        SetActive(view.unlockIcon, false);
        return;
    }
    // The item is being claimed: it rises, spins and shrinks away.
    engine::GameObject* icon = view.unlockIcon;
    auto& rect = engine::RectTransform::Of(*icon);
    const float restY = rect.anchoredPosition.y;
    auto& sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::UiTweens::AnchorPosY(rect, restY + 60.f, 0.5f).SetEase(engine::Ease::OutCubic))
        .Append(engine::Tweens::Rotate(t, 1080.f, 1.5f).SetEase(engine::Ease::InCubic))
        .Join(engine::Tweens::Scale(t, 0.f, 1.5f).SetEase(engine::Ease::InCubic))
        .AppendCallback([icon, restY] {
            icon->SetActive(false);
            engine::RectTransform::Of(*icon).anchoredPosition.y = restY;
        });
    sequence.SetTarget(t.gameObject());
}

} // namespace fern
