#pragma once
// The special offer a level's win unlocks: the bundle's picture, its localised description, the
// discount, the time left in today's offer and one buy button at the bundle's (discounted)
// diamond price. A successful purchase of the bundle closes the window; what the bundle holds
// is then granted as the shop grants it (a chest is presented card by card). A price the player
// cannot pay shows on the button (it leads to the diamonds in the shop) and in a line above it.
//
// Pressable objects (for the bots): "Offer Buy Button", "Close Button".
#include <functional>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
class TemplateLibrary;
class Text;
} // namespace fern::engine

namespace fern {

class ShopDetailsBuyButton;
class SpecialOfferBundleShopItemConfig;
class TimeService;
struct CurrencySaveData;
struct DinosSaveData;

class SpecialOfferWindow : public engine::WindowController, public MetagameEventListener {
public:
    struct View {
        engine::Text* title = nullptr;
        ShopDetailsBuyButton* buyButton = nullptr;
        engine::Text* offerEndsTimerText = nullptr;
        engine::Text* descriptionLabel = nullptr;
        engine::Text* discountLabel = nullptr;
        /// Why the buy button cannot buy (empty while it can).
        engine::Text* reasonText = nullptr;
        /// Holds the instance of the bundle's visual template.
        engine::GameObject* bundleVisualContainer = nullptr;
        engine::TemplateLibrary* templates = nullptr;
    };
    struct Model {
        const TimeService* timeService = nullptr;
        engine::Ref<SpecialOfferBundleShopItemConfig> specialOfferShopItem;
        const CurrencySaveData* currencySaveData = nullptr;
        const DinosSaveData* dinosSaveData = nullptr;
    };

    View view;
    Model model;
    /// Whether the shop is open (a missing price then leads there); none: it is not.
    std::function<bool()> isShopUnlocked;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void HandleBuyButton();
    /// Nothing: the buy button itself leads to the diamonds when the price is missing.
    void HandleGotoShopButton() {}
    /// The visual template the bundle shows with: its skinned one when it has one and sells an
    /// item for a dino whose premium skin the player owns, else its plain one.
    static const engine::TemplateRef& VisualTemplate(const SpecialOfferBundleShopItemConfig& bundle, const DinosSaveData* dinos);

    void Awake() override;
    void OnDestroy() override;
    void OnOpening() override;
    void Update() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    void ShowVisual();
    void ShowTimer();
    bool listening = false;
    bool wasBought = false;
    /// The template now shown in the container, so a refresh does not rebuild it.
    std::string shownVisual;
};

} // namespace fern
