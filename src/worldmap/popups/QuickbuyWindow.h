#pragma once
// A one-item purchase offered where the player needs it: the faster-shots boost from the deck
// selection, or unlocking the next island without its stars from the island's panel. It
// shows what the item does and one buy button; a tap sends the purchase once and closes.
//
// Pressable objects (for the bots): "Quick Buy Button", "Close Button".
#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
class Text;
} // namespace fern::engine

namespace fern {

class FasterShotTimerConfig;
class PlayerSaveData;
class ShopDetailsBuyButton;
class ShopItemConfig;

class QuickbuyWindow : public engine::WindowController, public MetagameEventListener {
public:
    struct Model {
        PlayerSaveData* playerSaveData = nullptr;
        engine::Ref<ShopItemConfig> shopItemConfig;
        engine::Ref<FasterShotTimerConfig> fasterShotTimerConfig;
    };
    struct View {
        engine::Text* title = nullptr;
        ShopDetailsBuyButton* buyButton = nullptr;
        engine::GameObject* fasterShotsPanel = nullptr;
        engine::Text* fasterShotsDescription = nullptr;
        engine::GameObject* islandUnlockPanel = nullptr;
        engine::Text* islandUnlockDescription = nullptr;
        /// The star of the island panel: it bounces while the panel shows.
        engine::GameObject* jigglingStar = nullptr;
    };

    Model model;
    View view;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// The button turns inactive at once (one purchase per tap), sends BuyShopItemEvent, closes.
    void HandleBuyButton();
    /// "{0}% faster shots for {1} hours": the percentage from the boost's cooldown multiplier.
    static float FasterShotsPercent(const FasterShotTimerConfig& config);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    bool listening = false;
    bool isBuying = false;
    float jiggleTime = 0.f;
};

} // namespace fern
