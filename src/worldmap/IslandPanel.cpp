#include "worldmap/IslandPanel.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/IslandConfig.h"
#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"

namespace fern {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

/// Scales `object` through `keys` (time, scale) over their span, one frame at a time.
engine::Task ScaleThrough(engine::GameObject* object, std::vector<std::pair<float, float>> curve) {
    const float length = curve.back().first;
    for (float t = 0.f; t < length; t += engine::Time::deltaTime()) {
        auto after = std::find_if(curve.begin(), curve.end(), [t](const auto& k) { return k.first > t; });
        float scale = curve.back().second;
        if (after != curve.begin() && after != curve.end()) {
            const auto& before = *(after - 1);
            const float f = (t - before.first) / (after->first - before.first);
            scale = before.second + (after->second - before.second) * f;
        }
        if (object) object->transform().SetLocalScale({scale, scale, 1.f});
        co_await engine::NextFrame();
    }
    if (object) object->transform().SetLocalScale({curve.back().second, curve.back().second, 1.f});
}

using Curve = std::vector<std::pair<float, float>>;
// (time, scale) keys. The lock swells, shakes and bursts; the chest pops in; a waking chest pulses.
const Curve kLockBurst{{0.f, 1.f}, {0.25f, 1.25f}, {0.4f, 1.1f}, {0.55f, 1.3f}, {0.8f, 0.f}};
const Curve kChestPop{{0.f, 0.2f}, {0.25f, 1.15f}, {0.4f, 1.f}};
const Curve kChestSwell{{0.f, 1.f}, {0.2f, 1.3f}, {0.35f, 0.9f}};
const Curve kChestSettle{{0.f, 0.9f}, {0.2f, 1.2f}, {0.4f, 1.f}};

} // namespace

void IslandPanel::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (model.isInactive) {
        SetActive(view.inactiveState, true);
        SetActive(view.activeState, false);
        SetActive(view.openedState, false);
        return;
    }
    SetActive(view.inactiveState, false);
    if (ButtonController* unlock = view.unlockButtonController) {
        SetActive(&unlock->gameObject(), model.showUnlockButton);
        ButtonController::Model buttonModel = unlock->model;
        buttonModel.onClick = [this] { OpenQuickBuyMenu(); };
        unlock->UpdateModel(std::move(buttonModel));
    }
    const bool chestOpened = model.isChestUnlocked && !model.canClaimChest;
    SetActive(view.openedState, chestOpened);
    SetActive(view.activeState, !chestOpened);

    chestReadyShown = model.canClaimChest && !model.canClaimChestForFirstTime;
    if (view.chestImage)
        view.chestImage->sprite = engine::SpriteRef{chestReadyShown ? kChestReadySprite : kChestClosedSprite};

    const bool unlockedLook = model.isUnlocked && !model.isUnlockAnimWaitingHack;
    SetActive(view.chestIcon, unlockedLook);
    SetActive(view.lockIcon, !unlockedLook);

    const bool showRequirement = !model.isUnlocked || model.isUnlockAnimWaitingHack || model.isUnlockAnimRunningHack;
    if (showRequirement) {
        if (view.starsText) view.starsText->SetText(std::to_string(model.starsToUnlock));
        return;
    }
    if (view.starsText)
        view.starsText->SetText(std::to_string(model.starsAcquired) + " / " + std::to_string(model.starsAvailable));
    if (ButtonController* chest = view.chestButtonController) {
        ButtonController::Model buttonModel;
        buttonModel.onClick = [this] { HandleClick(); };
        buttonModel.overrideInteractable = true;
        buttonModel.isInteractable = model.canClaimChest;
        buttonModel.highlightModel = model.tutorialHighlight;
        chest->UpdateModel(std::move(buttonModel));
    }
}

engine::Task IslandPanel::PlayUnlockAnimationAsync() {
    model.isUnlockAnimWaitingHack = false;
    model.isUnlockAnimRunningHack = true;
    RefreshModel();
    // Then the chest and the star count take the lock's place.
    co_await ScaleThrough(view.lockIcon, kLockBurst);
    if (view.lockIcon) view.lockIcon->transform().SetLocalScale({1.f, 1.f, 1.f});
    model.isUnlockAnimRunningHack = false;
    RefreshModel();
    co_await ScaleThrough(view.chestIcon, kChestPop);
}

engine::Task IslandPanel::PlayIslandChestUnlockAnimationAsync() {
    co_await ScaleThrough(view.chestIcon, kChestSwell);
    chestReadyShown = true;
    if (view.chestImage) view.chestImage->sprite = engine::SpriteRef{kChestReadySprite};
    co_await ScaleThrough(view.chestIcon, kChestSettle);
}

void IslandPanel::HandleClick() {
    if (model.onChestButtonClick) model.onChestButtonClick();
}

void IslandPanel::OpenQuickBuyMenu() {
    if (!model.islandUnlockShopItemConfig) {
        engine::Log::Warning("IslandPanel: no unlock item for " +
                             (model.islandConfig ? model.islandConfig->name : std::string("an island")));
        return;
    }
    MetagameEvents::ShowQuickBuyWindow(model.islandUnlockShopItemConfig);
}

} // namespace fern
