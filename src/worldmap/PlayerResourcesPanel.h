#pragma once
#include <optional>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/core/DateTime.h"

namespace fern::engine {
class GameObject;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class ShopGroupConfig;
class SlidingPanel;
class TimeService;
class TutorialArrowController;

/// The bar at the top of the map: stars towards the next island, energy with the time to the
/// next refill, diamonds and coins (with shop shortcuts once the shop is open). The numbers
/// count towards new values so gains and spends visibly tick.
class PlayerResourcesPanel : public MetagameEventListenerComponent {
public:
    struct View {
        engine::Text* starsText = nullptr;
        engine::Text* energyText = nullptr;
        engine::Text* diamondsText = nullptr;
        engine::Text* coinsText = nullptr;
        engine::Text* energyTimeText = nullptr;
        /// Shown while energy refills (holds the time text).
        engine::GameObject* energyTimer = nullptr;
        ButtonController* energyButton = nullptr;
        ButtonController* diamondsButton = nullptr;
        ButtonController* coinsButton = nullptr;
        SlidingPanel* slider = nullptr;
        /// The map tutorial's arrow at the stars (showStarPanelTutorialHighlight).
        TutorialArrowController* starPanelTutorialArrow = nullptr;
    };
    struct Config {
        engine::Ref<ShopGroupConfig> diamondsShopGroup;
        engine::Ref<ShopGroupConfig> coinsShopGroup;
    };
    struct Model {
        int stars = 0;
        int starsRequired = 0;
        int energy = 0;
        int diamonds = 0;
        int coins = 0;
        std::optional<engine::DateTime> energyRefreshTime;
        engine::Ref<TimeService> timeService;
        bool isShopUnlocked = false;
        bool showStarPanelTutorialHighlight = false;
    };
    /// How fast the shown numbers count towards the model.
    static constexpr float kCountSpeed = 4.f;

    View view;
    Config config;
    Model model;

    void UpdateModel(Model newModel, bool animated);
    void RefreshModel() { UpdateModel(model, false); }
    void Show(bool show, bool animated);
    void PushShow(bool show, bool animated);
    void PopShow(bool animated);
    bool IsShown() const;

    void Update() override;
    void HandleEvent(MetagameEvent&) override {}

private:
    void WriteStars();
    void UpdateEnergyTimer();
    int coinsAnimated = 0, diamondsAnimated = 0, starsAnimated = 0, energyAnimated = 0;
    bool hasShownValues = false;
    bool isShownPrevious = true;
};

} // namespace fern
