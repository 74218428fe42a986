#pragma once
// The shop: its groups one under another in a vertical scroll view (drag with inertia, or the
// mouse wheel), each a row of cards; a tap on a card opens its details with the buy button.
// The window sends BuyShopItemEvent and shows the result: a bought item is presented by the
// metagame (packs and chests card by card in the chest window), a failed purchase says why.
// Opened for a missing currency, it scrolls to where that currency is sold and says so.
//
// Pressable objects (for the bots): "Shop Card <item name>" for every card shown, the
// details dialog's "Details Buy Button" and "Details Close Button", and "Close Button".
#include <functional>
#include <optional>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "config/ShopCurrency.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace fern::engine

namespace fern {

class PlayerSaveData;
class RootConfig;
class ShopDetailsDialog;
class ShopGroupConfig;
class ShopGroupPanel;
class ShopItemConfig;

class ShopWindow : public engine::WindowController, public MetagameEventListener {
public:
    /// Seconds a flash message stays.
    static constexpr float kFlashSeconds = 2.5f;

    struct View {
        std::vector<ShopGroupPanel*> shopGroups;
        engine::ScrollRect* scrollView = nullptr;
        engine::RectTransform* scrollContent = nullptr;
        ShopDetailsDialog* detailsDialog = nullptr;
        /// Explanations of a group, and why a purchase failed.
        engine::GameObject* infoPopup = nullptr;
        engine::Text* infoText = nullptr;
        engine::GameObject* flashMessage = nullptr;
        engine::Text* flashText = nullptr;
        /// Each group panel's height in the scroll content, for the layout.
        float groupHeight = 0.f;
    };
    struct Model {
        engine::Ref<ShopGroupConfig> gotoGroup;
        std::optional<ShopCurrency> missingCurrency;
        engine::Ref<RootConfig> rootConfig;
        bool debugCheatsEnabled = false;
        bool directToSeasonPass = false;
    };

    View view;
    Model model;
    /// Asked when the window opens: whether the reward track (and so the season pass) is open.
    std::function<bool()> isRewardTrackUnlocked;
    /// Asked when a price cannot be paid: whether coins and diamonds can be bought.
    std::function<bool()> isShopUnlocked;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void HandleCardClick(const engine::Ref<ShopItemConfig>& item, std::optional<int> dailyOfferSlot);
    bool CanAffordPrice(const ShopItemConfig& item) const;
    void ShowExplanation(const std::string& text);
    void ShowFlashMessage(const std::string& text);
    /// Scrolls to `gotoGroup` (once) and flashes the missing currency (once).
    void SnapToGroup();
    void GotoGroup(const ShopGroupConfig& group);
    /// Opened again while open (a missing currency): scroll to `group`, flash `missing`, and
    /// leave an open details dialog.
    void Retarget(engine::Ref<ShopGroupConfig> group, std::optional<ShopCurrency> missing);
    /// The group panel shown for `group`, or nullptr.
    ShopGroupPanel* PanelOf(const ShopGroupConfig& group) const;

    void Awake() override;
    void OnDestroy() override;
    void OnOpening() override;
    void OnOpened() override;
    void Update() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    /// Stacks the shown groups from the top (a season-pass group hides once its pass is bought).
    void LayOutGroups();
    bool IsGroupShown(const ShopGroupConfig* group) const;
    PlayerSaveData* Save() const;
    bool listening = false;
    bool waitingForPurchase = false;
    float flashRemaining = 0.f;
};

} // namespace fern
