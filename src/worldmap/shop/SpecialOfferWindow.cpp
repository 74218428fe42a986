#include "worldmap/shop/SpecialOfferWindow.h"

#include <algorithm>
#include <string>

#include "common/events/MetagameEventService.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/LocalizedString.h"
#include "config/RewardPackConfig.h"
#include "config/ShopItemConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "save/CurrencySaveData.h"
#include "save/DinosSaveData.h"
#include "services/localization/LocalizedText.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"

namespace fern {

void SpecialOfferWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void SpecialOfferWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

void SpecialOfferWindow::OnOpening() {
    WindowController::OnOpening();
    wasBought = false;  // a new showing offers the bundle afresh
    // Back from the shop it led to (stacked under it, it heard no save announcement): the
    // diamonds bought there count now.
    if (model.specialOfferShopItem) RefreshModel();
}

const engine::TemplateRef& SpecialOfferWindow::VisualTemplate(const SpecialOfferBundleShopItemConfig& bundle,
                                                              const DinosSaveData* dinos) {
    if (bundle.skinnedVisualTemplate.path.empty() || !dinos) return bundle.visualTemplate;
    for (const auto& item : bundle.bundleItems) {
        const auto* packItem = dynamic_cast<const RewardPackShopItemConfig*>(item.get());
        const auto* itemPack = packItem ? dynamic_cast<const DinoItemPackConfig*>(packItem->rewardPack.get()) : nullptr;
        if (itemPack && itemPack->dino && dinos->IsPremiumSkinUnlocked(*itemPack->dino)) return bundle.skinnedVisualTemplate;
    }
    return bundle.visualTemplate;
}

void SpecialOfferWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const SpecialOfferBundleShopItemConfig* bundle = model.specialOfferShopItem.get();
    view.title->text = bundle ? bundle->Title() : "";
    view.discountLabel->text = Loc::Format("shop-window", "pack.discount", {std::to_string(bundle ? bundle->discount : 0)});
    // Bound to its entry, so the description follows a change of language while it shows.
    if (bundle && !bundle->description.IsEmpty()) {
        LocalizedText::Attach(*view.descriptionLabel, bundle->description.table, bundle->description.entry);
    } else {
        if (auto* bound = view.descriptionLabel->gameObject().GetComponent<LocalizedText>()) bound->key = {};
        view.descriptionLabel->text = "";
    }
    const bool shopUnlocked = isShopUnlocked && isShopUnlocked();
    ShopDetailsBuyButton::Model buy = ShopDetailsBuyButton::ForItem(bundle, model.currencySaveData, shopUnlocked);
    buy.onBuy = [this] { HandleBuyButton(); };
    buy.onGotoShop = [this] { HandleGotoShopButton(); };
    // Why it cannot be bought: the diamonds still missing.
    std::string reason;
    if (bundle && model.currencySaveData && buy.buttonState != BuyButtonState::Active) {
        const int missing = std::max(0, bundle->cost - model.currencySaveData->diamonds);
        reason = Loc::Format("shop-window", shopUnlocked ? "offer.missing-diamonds-shop" : "offer.missing-diamonds",
                             {std::to_string(missing)});
    }
    view.reasonText->text = reason;
    view.buyButton->UpdateModel(std::move(buy));
    ShowVisual();
    ShowTimer();
}

void SpecialOfferWindow::ShowVisual() {
    const SpecialOfferBundleShopItemConfig* bundle = model.specialOfferShopItem.get();
    const std::string path = bundle ? VisualTemplate(*bundle, model.dinosSaveData).path : std::string();
    if (!view.bundleVisualContainer || path == shownVisual) return;
    view.bundleVisualContainer->DestroyChildren();
    shownVisual = path;
    if (path.empty() || !view.templates) return;
    if (const engine::Template* recipe = view.templates->TryGet(path))
        view.bundleVisualContainer->scene().Instantiate(*recipe, &view.bundleVisualContainer->transform());
    else
        engine::Log::Error("SpecialOfferWindow: the visual template " + path + " of " + bundle->name + " cannot be shown");
}

void SpecialOfferWindow::ShowTimer() {
    if (!model.timeService) {
        view.offerEndsTimerText->text = "";
        return;
    }
    // Today's offer: it counts down to local midnight, so a clock set back (or forward) only
    // moves it within the day and it never reads below zero.
    const TimeService::HoursMinutes left = model.timeService->TimeTillTomorrow();
    view.offerEndsTimerText->text = Loc::Format("shop-window", "offer.ends",
                                                {std::to_string(std::clamp(left.hours, 0, 24)), std::to_string(std::clamp(left.minutes, 0, 59))});
}

void SpecialOfferWindow::HandleBuyButton() {
    engine::Ref<SpecialOfferBundleShopItemConfig> bundle = model.specialOfferShopItem;
    if (!bundle || wasBought) return;
    // Inactive at once: a second tap before the result cannot buy twice.
    view.buyButton->SetState(BuyButtonState::Inactive);
    MetagameEvents::BuyShopItem(bundle, std::nullopt);
    // The purchase is carried out within the call: a success has closed the window by now.
    if (wasBought || !IsOpen()) return;
    RefreshModel();
    if (view.reasonText->text.empty()) view.reasonText->text = Loc::Text("shop-window", "purchase.failed");
}

void SpecialOfferWindow::Update() {
    if (IsOpen()) ShowTimer();
}

void SpecialOfferWindow::HandleEvent(MetagameEvent& e) {
    if (!IsOpen()) return;
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e)) {
        if (!wasBought) RefreshModel();
    } else if (auto* purchase = dynamic_cast<ShopItemPurchaseEvent*>(&e)) {
        if (purchase->wasSuccessful && purchase->shopItemConfig && purchase->shopItemConfig == model.specialOfferShopItem) {
            wasBought = true;
            Close(false);
        }
    }
}

} // namespace fern
