#include "services/ads/AdsService.h"

#include "config/UnlockableConfig.h"
#include "engine/core/Log.h"
#include "save/UnlockablesSaveData.h"

namespace fern {

void AdsService::Initialize(const BuildService*, const UnlockablesSaveData& unlockables) {
    if (!areAdsEnabled) {
        engine::Log::Info("Ads are disabled");
        return;
    }
    if (featureUnlock && !unlockables.HasUnlocked(*featureUnlock)) {
        engine::Log::Info("Ads are not unlocked yet");
        return;
    }
    isInitialized = true;
    log.Write("initialize", "\"placement\":" + LocalServiceLog::Quote(adUnitId));
    engine::Log::Info("Loading Ad: " + adUnitId);
    isAdAvailable = true;
}

void AdsService::ShowAd(std::function<void()> callback) {
    if (!IsAdAvailable()) {
        engine::Log::Warning("Error showing Ad Unit " + adUnitId + ": NotReady - no ad is loaded");
        onShowFailed.Invoke("NotReady");
        return;
    }
    log.Write("show", "\"placement\":" + LocalServiceLog::Quote(adUnitId));
    onShowComplete = std::move(callback);
    if (!onShowComplete) onShowComplete = [] {};
    remaining = adDurationSeconds;
    isAdAvailable = false;
    // Loading starts with the show, so the next ad is ready after this view.
    engine::Log::Info("Loading Ad: " + adUnitId);
}

void AdsService::CloseEarly() {
    if (!onShowComplete) return;
    onShowComplete = nullptr;
    remaining = 0.f;
    isAdAvailable = true;
    log.Write("skipped", "\"placement\":" + LocalServiceLog::Quote(adUnitId));
    engine::Log::Info("Ad closed before its end: no reward for " + adUnitId);
    onShowAborted.Invoke();
}

void AdsService::Update(float unscaledDeltaTime) {
    if (!onShowComplete) return;
    remaining -= unscaledDeltaTime;
    if (remaining > 0.f) return;
    std::function<void()> callback = std::move(onShowComplete);
    onShowComplete = nullptr;
    isAdAvailable = true;
    log.Write("complete", "\"placement\":" + LocalServiceLog::Quote(adUnitId));
    callback();
}

} // namespace fern
