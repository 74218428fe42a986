#pragma once
// "Watch an ad" for a reward: shows the service's rewarded ad and, when the view completes,
// asks the metagame to grant the reward (GainAdRewardEvent). The button is only worth showing
// while an ad is available (IsAvailable).
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern {

class AdRewardConfig;
class AdsService;
class ButtonController;

class WatchAdButton : public engine::Component {
public:
    struct Model {
        std::function<void()> onStart;
        std::function<void()> onComplete;
        AdsService* adsService = nullptr;
        engine::Ref<AdRewardConfig> adReward;
    };

    ButtonController* button = nullptr;
    Model model;

    void UpdateModel(Model newModel);
    bool IsAvailable() const;
    /// Logs "Watching Ad clicked"; with an ad available shows it, then calls onStart.
    void HandleClick();
};

} // namespace fern
