#pragma once
// The one-off offer of the starter pack (or of the legendary pack): what the pack holds, its
// discount, how long the offer lasts, and one buy button. A successful purchase of the pack
// closes the window; the pack's chest is then presented card by card.
//
// Pressable objects (for the bots): "Pack Buy Button", "Close Button".
#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class Text;
}

namespace fern {

class PlayerSaveData;
class ShopDetailsBuyButton;
class ShopItemConfig;
class StarterPackConfig;
class TimeService;
struct StarterPackSaveData;

class StarterPackWindow : public engine::WindowController, public MetagameEventListener {
public:
    struct View {
        engine::Text* title = nullptr;
        ShopDetailsBuyButton* buyButton = nullptr;
        engine::Text* offerEndsTimerText = nullptr;
        engine::Text* discountLabel = nullptr;
        engine::Text* diamondsLabel = nullptr;
        engine::Text* contentsText = nullptr;
    };
    struct Model {
        engine::Ref<StarterPackConfig> starterPackConfig;
        const StarterPackSaveData* starterPackSaveData = nullptr;
        const PlayerSaveData* playerSaveData = nullptr;
        const TimeService* timeService = nullptr;
        bool showLegendaryPack = false;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void HandleBuyButton();
    /// The diamonds a chest item's pack contents hold; 0 for any other item.
    static int CountDiamonds(const ShopItemConfig& item);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    bool listening = false;
};

} // namespace fern
