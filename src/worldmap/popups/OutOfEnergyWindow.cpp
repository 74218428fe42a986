#include "worldmap/popups/OutOfEnergyWindow.h"

#include <algorithm>
#include <cstdio>

#include "common/events/MetagameEventService.h"
#include "common/time/TimeService.h"
#include "config/EnergyConfig.h"
#include "config/LocalizedString.h"
#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "metagame/EnergyRules.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "save/PlayerSaveData.h"
#include "services/ads/AdRewardConfig.h"
#include "worldmap/popups/WatchAdButton.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"

namespace fern {

void OutOfEnergyWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void OutOfEnergyWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

void OutOfEnergyWindow::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && IsOpen()) RefreshModel();
}

void OutOfEnergyWindow::OnOpening() {
    WindowController::OnOpening();
    if (isShopUnlocked) model.isShopUnlocked = isShopUnlocked();
    RefreshModel();
}

void OutOfEnergyWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (view.buyButton) {
        ShopDetailsBuyButton::Model buy = ShopDetailsBuyButton::ForItem(
            model.shopItem.get(), model.playerSaveData ? &model.playerSaveData->currency : nullptr, model.isShopUnlocked);
        buy.onBuy = [this] { HandleBuyButton(); };
        // Leaving for the shop: the shop replaces this window.
        buy.onGotoShop = [] {};
        view.buyButton->UpdateModel(std::move(buy));
    }
    if (view.energyGainText)
        view.energyGainText->text = Loc::Format("popups", "energy.gain", {std::to_string(model.shopItem ? model.shopItem->energy : 0)});
    if (view.adGainText)
        view.adGainText->text = Loc::Format("popups", "energy.gain", {std::to_string(model.adReward ? model.adReward->gainEnergy : 0)});
    if (view.watchAdButton) {
        WatchAdButton::Model ad;
        ad.adsService = model.adsService;
        ad.adReward = model.adReward;
        ad.onStart = [this] {
            if (IsOpen()) Close(true);
        };
        view.watchAdButton->UpdateModel(std::move(ad));
    }
    ShowAdAvailability();
}

void OutOfEnergyWindow::ShowAdAvailability() {
    const bool available = view.watchAdButton && view.watchAdButton->IsAvailable();
    if (view.watchAdButton) view.watchAdButton->gameObject().SetActive(available);
    if (view.noAdText) view.noAdText->gameObject().SetActive(!available);
}

void OutOfEnergyWindow::Update() {
    if (!IsOpen()) return;
    if (view.energyTimeText && model.timeService && model.energyConfig && model.playerSaveData)
        view.energyTimeText->text = TimerText(*model.timeService, *model.energyConfig, *model.playerSaveData);
    ShowAdAvailability();
}

void OutOfEnergyWindow::HandleBuyButton() {
    if (model.shopItem) MetagameEvents::BuyShopItem(model.shopItem, std::nullopt);
    if (IsOpen()) Close(true);
}

std::string OutOfEnergyWindow::TimerText(const TimeService& timeService, const EnergyConfig& energy, PlayerSaveData& save) {
    const std::optional<engine::DateTime> end = EnergyRules::GetEnergyTimerEndTime(energy, save.timer);
    if (!end) return Loc::Text("popups", "energy.timer.none");
    const TimeService::MinutesSeconds left = timeService.MinutesSecondsRemaining(*end);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%02d", std::clamp(left.seconds, 0, 59));
    if (left.minutes >= 1) return Loc::Format("popups", "energy.timer.minutes", {std::to_string(left.minutes), seconds});
    return Loc::Format("popups", "energy.timer.seconds", {seconds});
}

} // namespace fern
