#include "worldmap/shop/ShopDetailsBuyButton.h"

#include "config/ShopItemConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"

namespace fern {

namespace {

void ShowPrice(engine::Text* text, const std::string& price, engine::Color color) {
    if (!text) return;
    text->gameObject().SetActive(true);
    text->text = price;
    text->color = color;
}

void HideLabel(engine::Text* text) {
    if (text) text->gameObject().SetActive(false);
}

} // namespace

ShopDetailsBuyButton::Model ShopDetailsBuyButton::ForItem(const ShopItemConfig* item, const CurrencySaveData* currency,
                                                          bool isShopUnlocked) {
    Model offer;
    if (!item || !currency) {
        offer.buttonState = BuyButtonState::Inactive;
        return offer;
    }
    offer.buttonState = ShopRules::GetBuyButtonState(*item, *currency, isShopUnlocked);
    offer.currency = item->currency;
    offer.localizedPrice = item->GetLocalizedPrice();
    return offer;
}

void ShopDetailsBuyButton::SetState(BuyButtonState state) {
    Model changed = model;
    changed.buttonState = state;
    UpdateModel(std::move(changed));
}

void ShopDetailsBuyButton::UpdateModel(Model newModel) {
    model = std::move(newModel);
    HideLabel(view.coinsText);
    HideLabel(view.diamondsText);
    HideLabel(view.freeText);
    const bool isInactive = model.buttonState == BuyButtonState::Inactive;
    if (view.buyButton) {
        ButtonController::Model buttonModel = view.buyButton->model;
        buttonModel.onClick = [this] { HandleButtonClick(); };
        buttonModel.overrideInteractable = true;
        buttonModel.isInteractable = !isInactive;
        buttonModel.highlightModel = model.highlightModel;
        view.buyButton->UpdateModel(std::move(buttonModel));
    }
    if (view.buttonImage) {
        const std::string& sprite = isInactive ? view.buttonInactiveSprite : view.buttonActiveSprite;
        if (!sprite.empty()) view.buttonImage->sprite = engine::SpriteRef{sprite};
    }
    const engine::Color color = model.buttonState == BuyButtonState::GotoShop ? view.missingPriceColor : view.priceColor;
    switch (model.currency) {
    case ShopCurrency::Coins: ShowPrice(view.coinsText, model.localizedPrice, color); break;
    case ShopCurrency::Diamonds: ShowPrice(view.diamondsText, model.localizedPrice, color); break;
    case ShopCurrency::Free:
        if (view.freeText) view.freeText->gameObject().SetActive(true);
        break;
    }
}

void ShopDetailsBuyButton::HandleButtonClick() {
    switch (model.buttonState) {
    case BuyButtonState::GotoShop:
        if (model.onGotoShop) model.onGotoShop();
        MetagameEvents::HandleMissingCurrency(model.currency);
        break;
    case BuyButtonState::Active:
        if (model.onBuy) model.onBuy();
        break;
    case BuyButtonState::Inactive: break;
    }
}

} // namespace fern
