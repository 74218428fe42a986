#include "worldmap/popups/WatchAdButton.h"

#include "battle_ui/ButtonController.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "services/ads/AdRewardConfig.h"
#include "services/ads/AdsService.h"

namespace fern {

void WatchAdButton::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (button) button->Init([this] { HandleClick(); });
}

bool WatchAdButton::IsAvailable() const { return model.adsService && model.adsService->IsAdAvailable(); }

void WatchAdButton::HandleClick() {
    engine::Log::Info("Watching Ad clicked");
    if (!IsAvailable()) return;
    engine::Ref<AdRewardConfig> reward = model.adReward;
    std::function<void()> onComplete = model.onComplete;
    model.adsService->ShowAd([reward, onComplete] {
        engine::Log::Info("Ad watched for ad reward " + (reward ? reward->name : std::string("(none)")));
        if (reward) MetagameEvents::GainAdReward(reward);
        if (onComplete) onComplete();
    });
    if (model.onStart) model.onStart();
}

} // namespace fern
