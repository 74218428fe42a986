#include "worldmap/popups/QuickbuyWindow.h"

#include <cmath>
#include <cstdio>

#include "common/events/MetagameEventService.h"
#include "config/FasterShotTimerConfig.h"
#include "config/LocalizedString.h"
#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "save/PlayerSaveData.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"

namespace fern {

void QuickbuyWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void QuickbuyWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

void QuickbuyWindow::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && IsOpen() && !isBuying) RefreshModel();
}

float QuickbuyWindow::FasterShotsPercent(const FasterShotTimerConfig& config) {
    return (1.f - config.shotCooldownMultiplier) * 100.f;
}

void QuickbuyWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    isBuying = false;
    const ShopItemConfig* item = model.shopItemConfig.get();
    const bool isFasterShots = dynamic_cast<const FasterShotsShopItemConfig*>(item) != nullptr;
    const bool isIslandUnlock = dynamic_cast<const IslandUnlockShopItemConfig*>(item) != nullptr;
    if (item && !isFasterShots && !isIslandUnlock) engine::Log::Error("Unknown shop item config type: " + item->name);
    if (view.fasterShotsPanel) view.fasterShotsPanel->SetActive(isFasterShots);
    if (view.islandUnlockPanel) view.islandUnlockPanel->SetActive(isIslandUnlock);
    if (isFasterShots && model.fasterShotTimerConfig && view.fasterShotsDescription) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%g", std::round(FasterShotsPercent(*model.fasterShotTimerConfig)));
        const int hours = model.fasterShotTimerConfig->TimerDuration().hours;
        const std::string duration = Loc::Format("popups", hours == 1 ? "duration.hour" : "duration.hours", {std::to_string(hours)});
        view.fasterShotsDescription->text = Loc::Format("popups", "quick-buy.faster-shots", {percent, duration});
    }
    if (view.title)
        view.title->text = Loc::Text("popups", isIslandUnlock ? "quick-buy.island.title" : "quick-buy.faster-shots.title");
    if (view.islandUnlockDescription) view.islandUnlockDescription->text = Loc::Text("popups", "quick-buy.island");
    if (view.buyButton) {
        ShopDetailsBuyButton::Model buy =
            ShopDetailsBuyButton::ForItem(item, model.playerSaveData ? &model.playerSaveData->currency : nullptr, true);
        buy.onBuy = [this] { HandleBuyButton(); };
        buy.onGotoShop = [this] {
            if (IsOpen()) Close(false);
        };
        view.buyButton->UpdateModel(std::move(buy));
    }
}

void QuickbuyWindow::HandleBuyButton() {
    if (isBuying) return;
    isBuying = true;
    if (view.buyButton) view.buyButton->SetState(BuyButtonState::Inactive);
    if (model.shopItemConfig) MetagameEvents::BuyShopItem(model.shopItemConfig, std::nullopt);
    if (IsOpen()) Close(true);
}

void QuickbuyWindow::Update() {
    if (!view.jigglingStar || !view.islandUnlockPanel || !view.islandUnlockPanel->ActiveInHierarchy()) return;
    jiggleTime += engine::Time::unscaledDeltaTime();
    const float s = 1.f + 0.08f * std::sin(jiggleTime * 9.f) * (std::fmod(jiggleTime, 1.6f) < 0.5f ? 1.f : 0.f);
    view.jigglingStar->transform().SetLocalScale({s, s, 1.f});
}

} // namespace fern
