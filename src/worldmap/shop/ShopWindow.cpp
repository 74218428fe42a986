#include "worldmap/shop/ShopWindow.h"

#include "common/events/MetagameEventService.h"
#include "config/LocalizedString.h"
#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "save/PlayerSaveData.h"
#include "worldmap/shop/ShopDetailsDialog.h"
#include "worldmap/shop/ShopGroupPanel.h"

namespace fern {

void ShopWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void ShopWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

PlayerSaveData* ShopWindow::Save() const { return model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr; }

bool ShopWindow::CanAffordPrice(const ShopItemConfig& item) const {
    const PlayerSaveData* save = Save();
    return save && ShopRules::CanAffordShopItem(item, save->currency);
}

void ShopWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const RootConfig* root = model.rootConfig.get();
    if (!root || !root->shop) return;
    PlayerSaveData* save = Save();
    const auto& groups = root->shop->groups;
    for (std::size_t i = 0; i < view.shopGroups.size(); ++i) {
        ShopGroupPanel& panel = *view.shopGroups[i];
        const engine::Ref<ShopGroupConfig> group = i < groups.size() ? groups[i] : nullptr;
        const bool shown = IsGroupShown(group.get());
        panel.gameObject().SetActive(shown);
        if (!shown) continue;
        ShopGroupPanel::Model panelModel;
        panelModel.shopGroupConfig = group;
        panelModel.playerSaveData = save;
        panelModel.worldConfig = root->world.get();
        panelModel.timeService = root->timeService.get();
        panelModel.onCardClick = [this](const engine::Ref<ShopItemConfig>& item, std::optional<int> slot) { HandleCardClick(item, slot); };
        panelModel.onShowExplanation = [this](const std::string& text) { ShowExplanation(text); };
        panel.UpdateModel(std::move(panelModel));
    }
    LayOutGroups();
    if (model.directToSeasonPass) {
        for (const auto& group : groups)
            if (group && group->isSeasonPassGroup && group->seasonPassItem) {
                HandleCardClick(group->seasonPassItem, std::nullopt);
                break;
            }
    }
}

bool ShopWindow::IsGroupShown(const ShopGroupConfig* group) const {
    if (!group) return false;
    if (!group->isSeasonPassGroup) return true;
    // The season pass is offered while the track is open and this season's pass not yet bought.
    const PlayerSaveData* save = Save();
    const bool trackOpen = isRewardTrackUnlocked ? isRewardTrackUnlocked() : false;
    return trackOpen && !(save && save->rewardTrack.IsSeasonPassActive(save->timer));
}

void ShopWindow::LayOutGroups() {
    for (ShopGroupPanel* panel : view.shopGroups)
        if (panel->model.shopGroupConfig && panel->model.shopGroupConfig->isSeasonPassGroup)
            panel->gameObject().SetActive(IsGroupShown(panel->model.shopGroupConfig.get()));
    float y = 0.f;
    for (ShopGroupPanel* panel : view.shopGroups) {
        if (!panel->gameObject().activeSelf()) continue;
        engine::RectTransform::Of(panel->gameObject()).anchoredPosition.y = -y;
        y += view.groupHeight;
    }
    if (view.scrollContent) view.scrollContent->sizeDelta.y = y;
}

void ShopWindow::OnOpening() {
    WindowController::OnOpening();
    if (view.detailsDialog) view.detailsDialog->gameObject().SetActive(false);
    if (view.infoPopup) view.infoPopup->SetActive(false);
    waitingForPurchase = false;
    RefreshModel();
}

void ShopWindow::OnOpened() {
    WindowController::OnOpened();
    SnapToGroup();
}

void ShopWindow::HandleCardClick(const engine::Ref<ShopItemConfig>& item, std::optional<int> dailyOfferSlot) {
    if (!item || !view.detailsDialog) return;
    const bool supported = dynamic_cast<const CoinsShopItemConfig*>(item.get()) || dynamic_cast<const DiamondsShopItemConfig*>(item.get()) ||
                           dynamic_cast<const EnergyShopItemConfig*>(item.get()) || dynamic_cast<const ChestShopItemConfig*>(item.get()) ||
                           dynamic_cast<const PremiumSkinShopItemConfig*>(item.get()) ||
                           dynamic_cast<const RewardPackShopItemConfig*>(item.get()) ||
                           dynamic_cast<const SeasonPassShopItemConfig*>(item.get()) ||
                           dynamic_cast<const SpecialOfferBundleShopItemConfig*>(item.get());
    if (!supported) {
        engine::Log::Error("Unhandled shop item " + item->name);
        return;
    }
    ShopDetailsDialog::Model details;
    details.item = item;
    details.playerSaveData = Save();
    details.title = item->Title();
    details.localizedPrice = item->GetLocalizedPrice();
    details.priceCurrency = item->currency;
    details.canAffordPrice = CanAffordPrice(*item);
    details.isShopUnlocked = isShopUnlocked ? isShopUnlocked() : true;
    details.onBuy = [this, item, dailyOfferSlot] {
        waitingForPurchase = true;
        MetagameEvents::BuyShopItem(item, dailyOfferSlot);
    };
    details.onClose = [this] {
        if (model.directToSeasonPass && IsOpen()) Close(false);
    };
    view.detailsDialog->Show(std::move(details));
}

void ShopWindow::ShowExplanation(const std::string& text) {
    if (!view.infoPopup) return;
    view.infoText->text = text;
    view.infoPopup->SetActive(true);
}

void ShopWindow::ShowFlashMessage(const std::string& text) {
    if (!view.flashMessage) return;
    view.flashText->text = text;
    view.flashMessage->SetActive(true);
    flashRemaining = kFlashSeconds;
}

ShopGroupPanel* ShopWindow::PanelOf(const ShopGroupConfig& group) const {
    for (ShopGroupPanel* panel : view.shopGroups)
        if (panel->gameObject().activeSelf() && panel->model.shopGroupConfig.get() == &group) return panel;
    return nullptr;
}

void ShopWindow::GotoGroup(const ShopGroupConfig& group) {
    engine::Log::Info("Going to group " + group.name);
    ShopGroupPanel* panel = PanelOf(group);
    if (!panel || !view.scrollContent) return;
    if (view.scrollView) view.scrollView->StopMovement();
    // The content is pinned at its top: moving it up by the panel's depth puts the panel on top.
    view.scrollContent->anchoredPosition.y = -engine::RectTransform::Of(panel->gameObject()).anchoredPosition.y;
}

void ShopWindow::SnapToGroup() {
    if (model.gotoGroup) {
        engine::Log::Info("SnapToGroup " + model.gotoGroup->name);
        GotoGroup(*model.gotoGroup);
        model.gotoGroup = nullptr;
    }
    if (model.missingCurrency) {
        ShowFlashMessage(Loc::Text("shop-window", *model.missingCurrency == ShopCurrency::Diamonds ? "missing.diamonds" : "missing.coins"));
        model.missingCurrency.reset();
    }
}

void ShopWindow::Retarget(engine::Ref<ShopGroupConfig> group, std::optional<ShopCurrency> missing) {
    model.gotoGroup = std::move(group);
    model.missingCurrency = missing;
    if (view.detailsDialog) view.detailsDialog->gameObject().SetActive(false);
    waitingForPurchase = false;
    SnapToGroup();
}

void ShopWindow::Update() {
    if (flashRemaining <= 0.f) return;
    flashRemaining -= engine::Time::unscaledDeltaTime();
    if (flashRemaining <= 0.f && view.flashMessage) view.flashMessage->SetActive(false);
}

void ShopWindow::HandleEvent(MetagameEvent& e) {
    if (!IsOpen()) return;
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
        engine::Log::Info("ShopWindow save data update");
        if (!waitingForPurchase) LayOutGroups();
    } else if (auto* purchase = dynamic_cast<ShopItemPurchaseEvent*>(&e)) {
        engine::Log::Info(std::string("ShopWindow purchase result: ") + (purchase->wasSuccessful ? "True" : "False") +
                          ", waiting dialog: " + (waitingForPurchase ? "True" : "False"));
        if (!waitingForPurchase || !view.detailsDialog) return;
        waitingForPurchase = false;
        view.detailsDialog->HandlePurchaseResult(purchase->wasSuccessful);
        if (!purchase->wasSuccessful) ShowFlashMessage(Loc::Text("shop-window", "purchase.failed"));
    }
}

} // namespace fern
