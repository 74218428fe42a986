#pragma once
// The buy button of every shop-like dialog: the shop's details dialogs, the skip-training
// buttons and the metagame popups (out of energy, quick buy). It shows the price in its
// currency and one of three states: Active buys, GotoShop leads to where the missing currency
// is sold, Inactive does nothing (a purchase on its way, or nothing to buy it with).
#include <functional>
#include <string>

#include "battle_ui/ButtonController.h"
#include "config/ShopCurrency.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "metagame/ShopRules.h"

namespace fern::engine {
class Image;
class Text;
} // namespace fern::engine

namespace fern {

struct CurrencySaveData;
class ShopItemConfig;

class ShopDetailsBuyButton : public engine::Component {
public:
    struct View {
        engine::Image* buttonImage = nullptr;
        std::string buttonActiveSprite;
        std::string buttonInactiveSprite;
        engine::Text* coinsText = nullptr;
        engine::Text* diamondsText = nullptr;
        engine::Text* freeText = nullptr;
        ButtonController* buyButton = nullptr;
        /// The price's colour, and its colour while the player lacks the currency (GotoShop).
        engine::Color priceColor{1.f, 0.97f, 0.88f, 1.f};
        engine::Color missingPriceColor{0.62f, 0.06f, 0.04f, 1.f};  // dark red: reads on the green button
    };
    struct Model {
        BuyButtonState buttonState = BuyButtonState::Active;
        ShopCurrency currency = ShopCurrency::Coins;
        std::string localizedPrice;
        std::function<void()> onBuy;
        std::function<void()> onGotoShop;
        ButtonController::HighlightModel highlightModel;
    };

    View view;
    Model model;

    /// The button offering `item` to a player holding `currency`: its state (ShopRules), currency
    /// and price. No item or no record: Inactive. The callbacks are the caller's to set.
    static Model ForItem(const ShopItemConfig* item, const CurrencySaveData* currency, bool isShopUnlocked);

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// The same offer in another state (Inactive while a purchase is on its way).
    void SetState(BuyButtonState state);
    /// GotoShop: onGotoShop, then HandleMissingCurrencyEvent for the price's currency.
    /// Active: onBuy. Inactive: nothing.
    void HandleButtonClick();
};

} // namespace fern
