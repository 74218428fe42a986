#pragma once
// Opened when the player has no energy to start a level (or taps the energy counter): buy
// energy with the shop's energy item, or watch an ad for the energy ad reward. It shows when
// the next point refills. It only sends events; the metagame grants.
//
// Pressable objects (for the bots): "Buy Energy Button", "Watch Ad Button", "Close Button".
#include <functional>
#include <string>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class Text;
}

namespace fern {

class AdsService;
class EnergyAdRewardConfig;
class EnergyConfig;
class EnergyShopItemConfig;
class PlayerSaveData;
class ShopDetailsBuyButton;
class TimeService;
class WatchAdButton;

class OutOfEnergyWindow : public engine::WindowController, public MetagameEventListener {
public:
    struct Model {
        const TimeService* timeService = nullptr;
        AdsService* adsService = nullptr;
        engine::Ref<EnergyConfig> energyConfig;
        PlayerSaveData* playerSaveData = nullptr;
        bool isShopUnlocked = false;
        engine::Ref<EnergyShopItemConfig> shopItem;
        engine::Ref<EnergyAdRewardConfig> adReward;
    };
    struct View {
        engine::Text* energyGainText = nullptr;
        /// What the ad grants ("+1").
        engine::Text* adGainText = nullptr;
        ShopDetailsBuyButton* buyButton = nullptr;
        engine::Text* energyTimeText = nullptr;
        WatchAdButton* watchAdButton = nullptr;
        /// Shown instead of the ad button while no ad is ready.
        engine::Text* noAdText = nullptr;
    };

    Model model;
    View view;
    /// Asked each time the window opens: a closed shop offers no way to buy energy.
    std::function<bool()> isShopUnlocked;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// Sends BuyShopItemEvent for the energy item and closes the window.
    void HandleBuyButton();
    /// The refill countdown: "{m}:{ss} min" from a whole minute on, "{ss} sec" below, "--:-- min"
    /// without a running refill.
    static std::string TimerText(const TimeService& timeService, const EnergyConfig& energy, PlayerSaveData& save);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnOpening() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    void ShowAdAvailability();
    bool listening = false;
};

} // namespace fern
