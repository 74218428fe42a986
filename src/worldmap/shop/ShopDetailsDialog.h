#pragma once
// The details of one shop item over the shop: its title, picture or card, what it gives, and
// the buy button. Buying turns the button inactive at once (one purchase per tap) and waits for
// the purchase result: a success closes the dialog, a failure gives the button back and says
// why. A price the player cannot pay in coins or diamonds leads to where they are sold.
//
// Pressable objects (for the bots): "Details Buy Button", "Details Close Button".
#include <functional>
#include <string>

#include "config/ShopCurrency.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "metagame/ShopRules.h"

namespace fern::engine {
class GameObject;
class Image;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class PlayerSaveData;
class ShopDetailsBuyButton;
class ShopItemConfig;

class ShopDetailsDialog : public engine::Component {
public:
    struct View {
        engine::Text* titleText = nullptr;
        engine::Image* picture = nullptr;
        engine::GameObject* cardHolder = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        engine::Text* descriptionText = nullptr;
        ShopDetailsBuyButton* buyButton = nullptr;
        ButtonController* closeButton = nullptr;
    };
    struct Model {
        engine::Ref<ShopItemConfig> item;
        const PlayerSaveData* playerSaveData = nullptr;
        std::string title;
        std::string localizedPrice;
        ShopCurrency priceCurrency = ShopCurrency::Coins;
        bool canAffordPrice = false;
        /// Coins and diamonds can be bought in the shop once it is open.
        bool isShopUnlocked = true;
        std::function<void()> onClose;
        std::function<void()> onBuy;
    };

    View view;
    Model model;

    void Show(Model newModel);
    void UpdateModel(Model newModel);
    void Close();
    bool IsShown() const;
    void HandleBuyButton();
    /// The purchase came back: success closes, failure restores the button.
    void HandlePurchaseResult(bool wasSuccessful);
    BuyButtonState GetButtonState() const;
    /// What the dialog says the item gives.
    static std::string Describe(const ShopItemConfig& item);
};

} // namespace fern
