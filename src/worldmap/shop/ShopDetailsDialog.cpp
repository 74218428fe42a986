#include "worldmap/shop/ShopDetailsDialog.h"

#include "battle_ui/ButtonController.h"
#include "config/ChestConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/LocalizedString.h"
#include "config/RewardPackConfig.h"
#include "config/ShopItemConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/PlayerSaveData.h"
#include "widgets/RewardCardController.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"

namespace fern {

std::string ShopDetailsDialog::Describe(const ShopItemConfig& item) {
    auto count = [](int n) { return std::to_string(n); };
    if (auto* coins = dynamic_cast<const CoinsShopItemConfig*>(&item)) return Loc::Format("shop-window", "details.coins", {count(coins->coins)});
    if (auto* diamonds = dynamic_cast<const DiamondsShopItemConfig*>(&item))
        return Loc::Format("shop-window", "details.diamonds", {count(diamonds->diamonds())});
    if (auto* energy = dynamic_cast<const EnergyShopItemConfig*>(&item)) return Loc::Format("shop-window", "details.energy", {count(energy->energy)});
    if (auto* chest = dynamic_cast<const ChestShopItemConfig*>(&item)) {
        const ShopChestContentsOverview overview = chest->CreateOverview();
        return Loc::Format("shop-window", "details.chest",
                           {count(overview.cards), count(overview.boosters), count(overview.dinoItems), count(overview.coins)});
    }
    if (auto* skin = dynamic_cast<const PremiumSkinShopItemConfig*>(&item))
        return Loc::Format("shop-window", "details.skin", {skin->skinnedDino ? skin->skinnedDino->DinoTitle() : std::string()});
    if (dynamic_cast<const SeasonPassShopItemConfig*>(&item)) return Loc::Text("shop-window", "details.season-pass");
    if (auto* bundle = dynamic_cast<const SpecialOfferBundleShopItemConfig*>(&item))
        return bundle->description.IsEmpty() ? std::string() : LocalizedStringLookup::Text(bundle->description);
    if (auto* pack = dynamic_cast<const RewardPackShopItemConfig*>(&item); pack && pack->rewardPack) {
        if (dynamic_cast<const SpellBoosterPackConfig*>(pack->rewardPack.get()))
            return Loc::Format("shop-window", "details.boosters", {count(pack->rewardPack->amount)});
        if (dynamic_cast<const DinoItemPackConfig*>(pack->rewardPack.get())) return Loc::Text("shop-window", "details.item");
        return Loc::Format("shop-window", "details.cards", {count(pack->rewardPack->amount)});
    }
    return "";
}

bool ShopDetailsDialog::IsShown() const { return gameObject().activeSelf(); }

BuyButtonState ShopDetailsDialog::GetButtonState() const {
    if (model.canAffordPrice) return BuyButtonState::Active;
    const bool sold = model.priceCurrency == ShopCurrency::Coins || model.priceCurrency == ShopCurrency::Diamonds;
    return sold && model.isShopUnlocked ? BuyButtonState::GotoShop : BuyButtonState::Inactive;
}

void ShopDetailsDialog::UpdateModel(Model newModel) {
    model = std::move(newModel);
    view.titleText->text = model.title;
    const ShopItemConfig* item = model.item.get();
    if (view.descriptionText) view.descriptionText->text = item ? Describe(*item) : "";

    if (view.cardHolder) view.cardHolder->DestroyChildren();
    const auto* packItem = dynamic_cast<const RewardPackShopItemConfig*>(item);
    const bool showsCard = packItem && packItem->rewardPack && view.rewardCardTemplate && view.cardHolder;
    if (showsCard)
        RewardCardController::Instantiate(*view.rewardCardTemplate, *view.cardHolder, *packItem->rewardPack,
                                          model.playerSaveData ? &model.playerSaveData->dinos : nullptr,
                                          model.playerSaveData ? &model.playerSaveData->shots : nullptr, true, true);
    if (view.picture) {
        view.picture->gameObject().SetActive(!showsCard);
        engine::SpriteRef sprite = item ? item->icon : engine::SpriteRef{};
        if (auto* chest = dynamic_cast<const ChestShopItemConfig*>(item);
            chest && chest->chest && chest->chest->chestVisual && !chest->chest->chestVisual->rewardTrackIcon.path.empty())
            sprite = chest->chest->chestVisual->rewardTrackIcon;
        view.picture->sprite = sprite;
    }

    if (view.buyButton) {
        ShopDetailsBuyButton::Model buy;
        buy.buttonState = GetButtonState();
        buy.currency = model.priceCurrency;
        buy.localizedPrice = model.localizedPrice;
        buy.onBuy = [this] { HandleBuyButton(); };
        buy.onGotoShop = [this] { Close(); };
        view.buyButton->UpdateModel(std::move(buy));
    }
    if (view.closeButton) view.closeButton->Init([this] { Close(); });
}

void ShopDetailsDialog::Show(Model newModel) {
    gameObject().SetActive(true);
    UpdateModel(std::move(newModel));
}

void ShopDetailsDialog::Close() {
    if (!IsShown()) return;
    gameObject().SetActive(false);
    if (model.onClose) model.onClose();
}

void ShopDetailsDialog::HandleBuyButton() {
    if (view.buyButton) view.buyButton->SetState(BuyButtonState::Inactive);
    if (model.onBuy) model.onBuy();
}

void ShopDetailsDialog::HandlePurchaseResult(bool wasSuccessful) {
    engine::Log::Info(std::string("HandlePurchaseResult: ") + (wasSuccessful ? "True" : "False"));
    if (wasSuccessful) {
        Close();
        return;
    }
    if (view.buyButton) view.buyButton->SetState(GetButtonState());
}

} // namespace fern
