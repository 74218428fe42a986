#include "worldmap/shop/StarterPackWindow.h"

#include <cmath>

#include "common/events/MetagameEventService.h"
#include "common/time/TimeService.h"
#include "config/LocalizedString.h"
#include "config/RewardPackConfig.h"
#include "config/ShopItemConfig.h"
#include "config/StarterPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "save/PlayerSaveData.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopDetailsDialog.h"

namespace fern {

void StarterPackWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void StarterPackWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

int StarterPackWindow::CountDiamonds(const ShopItemConfig& item) {
    const auto* chestItem = dynamic_cast<const ChestShopItemConfig*>(&item);
    if (!chestItem || !chestItem->chest) return 0;
    int diamonds = 0;
    for (const auto& pack : chestItem->chest->contents.rewardPacks)
        if (dynamic_cast<const DiamondPackConfig*>(pack.get())) diamonds += pack->amount;
    return diamonds;
}

void StarterPackWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const StarterPackConfig* pack = model.starterPackConfig.get();
    const ShopItemConfig* item = pack ? pack->starterPackShopItem.get() : nullptr;
    view.title->text = Loc::Text("shop-window", model.showLegendaryPack ? "pack.legendary" : "pack.starter");
    view.discountLabel->text = Loc::Format("shop-window", "pack.discount", {std::to_string(pack ? pack->displayedDiscount : 0)});
    const int diamonds = item ? CountDiamonds(*item) : 0;
    view.diamondsLabel->text = diamonds > 0 ? Loc::Format("shop-window", "details.diamonds", {std::to_string(diamonds)}) : "";
    view.contentsText->text = item ? ShopDetailsDialog::Describe(*item) : "";
    ShopDetailsBuyButton::Model buy =
        ShopDetailsBuyButton::ForItem(item, model.playerSaveData ? &model.playerSaveData->currency : nullptr, true);
    buy.onBuy = [this] { HandleBuyButton(); };
    buy.onGotoShop = [this] {
        if (IsOpen()) Close(false);
    };
    view.buyButton->UpdateModel(std::move(buy));
}

void StarterPackWindow::HandleBuyButton() {
    const StarterPackConfig* pack = model.starterPackConfig.get();
    if (!pack || !pack->starterPackShopItem) return;
    view.buyButton->SetState(BuyButtonState::Inactive);
    MetagameEvents::BuyShopItem(pack->starterPackShopItem, std::nullopt);
}

void StarterPackWindow::Update() {
    if (!IsOpen() || !model.starterPackConfig || !model.timeService || !model.starterPackSaveData) return;
    const engine::TimeSpan left = model.starterPackConfig->OfferRemaining(*model.timeService, *model.starterPackSaveData);
    const double hoursLeft = std::max(0.0, left.TotalHours());
    const int days = static_cast<int>(hoursLeft / 24.0);
    const int hours = static_cast<int>(hoursLeft) - days * 24;
    view.offerEndsTimerText->text = Loc::Format("shop-window", "pack.ends", {std::to_string(days), std::to_string(hours)});
}

void StarterPackWindow::HandleEvent(MetagameEvent& e) {
    if (!IsOpen()) return;
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
        RefreshModel();
    } else if (auto* purchase = dynamic_cast<ShopItemPurchaseEvent*>(&e)) {
        const StarterPackConfig* pack = model.starterPackConfig.get();
        if (purchase->wasSuccessful && pack && purchase->shopItemConfig && pack->IsPackItem(*purchase->shopItemConfig)) Close(false);
    }
}

} // namespace fern
