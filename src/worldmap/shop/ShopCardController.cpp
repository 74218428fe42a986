#include "worldmap/shop/ShopCardController.h"

#include "battle_ui/ButtonController.h"
#include "config/LocalizedString.h"
#include "config/RewardPackConfig.h"
#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/PlayerSaveData.h"
#include "widgets/RewardCardController.h"

namespace fern {

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(engine::Text* text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

} // namespace

std::string ShopCardController::AmountText(const ShopItemConfig& item) {
    if (auto* coins = dynamic_cast<const CoinsShopItemConfig*>(&item)) return '+' + std::to_string(coins->coins);
    if (auto* diamonds = dynamic_cast<const DiamondsShopItemConfig*>(&item)) return '+' + std::to_string(diamonds->diamonds());
    if (auto* energy = dynamic_cast<const EnergyShopItemConfig*>(&item))
        return Loc::Format("shop-window", "card.energy", {std::to_string(energy->energy)});
    return "";
}

void ShopCardController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const ShopItemConfig* item = model.shopItemConfig.get();
    Show(view.coinPrice, false);
    Show(view.diamondPrice, false);
    Show(view.freeText, false);
    Show(view.soldOutLabel, false);
    Show(view.lockedByLevelText, false);
    if (!item) return;
    gameObject().name = "Shop Card " + item->name;

    if (model.isSoldOut) {
        Show(view.soldOutLabel, true);
    } else if (model.lockedByLevel) {
        const auto [island, level] = model.lockedByLevel->AsHumanizedTuple();
        view.lockedByLevelText->text = Loc::Format("shop-window", "card.locked-by-level", {std::to_string(island), std::to_string(level)});
        Show(view.lockedByLevelText, true);
    } else {
        switch (item->currency) {
        case ShopCurrency::Coins:
            Show(view.coinPrice, true);
            view.coinPriceText->text = item->GetLocalizedPrice();
            break;
        case ShopCurrency::Diamonds:
            Show(view.diamondPrice, true);
            view.diamondPriceText->text = item->GetLocalizedPrice();
            break;
        case ShopCurrency::Free: Show(view.freeText, true); break;
        }
    }
    if (view.button) {
        ButtonController::Model buttonModel = view.button->model;
        buttonModel.onClick = [this] { HandleButtonClick(); };
        buttonModel.overrideInteractable = true;
        buttonModel.isInteractable = IsInteractable();
        view.button->UpdateModel(std::move(buttonModel));
    }
    view.titleText->text = item->Title();
    view.amountText->text = AmountText(*item);

    // A pack of cards or boosters shows the card it gives; everything else its own picture.
    if (view.cardHolder) view.cardHolder->DestroyChildren();
    const auto* packItem = dynamic_cast<const RewardPackShopItemConfig*>(item);
    const bool showsCard = packItem && packItem->rewardPack && view.rewardCardTemplate && view.cardHolder;
    if (showsCard) {
        RewardCardController& card = RewardCardController::Instantiate(
            *view.rewardCardTemplate, *view.cardHolder, *packItem->rewardPack,
            model.playerSaveData ? &model.playerSaveData->dinos : nullptr,
            model.playerSaveData ? &model.playerSaveData->shots : nullptr, true, false);
        card.gameObject().transform().SetLocalScale({kCardScale, kCardScale, 1.f});
    }
    if (view.icon) {
        view.icon->gameObject().SetActive(!showsCard);
        view.icon->sprite = item->icon;
    }
}

void ShopCardController::HandleButtonClick() {
    if (IsInteractable() && model.onClick) model.onClick(model.shopItemConfig);
}

} // namespace fern
