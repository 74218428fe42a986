#pragma once
#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class BuildService;
class UnlockableConfig;
struct UnlockablesSaveData;

/// Rewarded video ads. This local form has a built-in rewarded ad: it "plays" for
/// `adDurationSeconds` of unscaled time after ShowAd and then completes; what it is asked is
/// recorded in "ads.jsonl".
class AdsService {
public:
    bool areAdsEnabled = true;
    std::string adUnitId = "Rewarded_Android";
    /// The unlockable that enables ads; none: ads need no unlock.
    engine::Ref<UnlockableConfig> featureUnlock;
    float adDurationSeconds = 2.f;
    LocalServiceLog log{"ads.jsonl"};

    /// Off when ads are disabled or the feature is not unlocked yet (ads then start with the
    /// next launch); otherwise initialised, and the first ad loads at once.
    void Initialize(const BuildService* buildService, const UnlockablesSaveData& unlockables);
    bool IsInitialized() const { return isInitialized; }
    bool IsAdAvailable() const { return isInitialized && isAdAvailable; }
    /// Shows the loaded ad; `onShowComplete` runs once, when the view completes. Without an ad
    /// available it is logged and nothing runs.
    void ShowAd(std::function<void()> onShowComplete);
    /// Advances the ad being shown (unscaled seconds).
    void Update(float unscaledDeltaTime);
    bool IsShowing() const { return static_cast<bool>(onShowComplete); }
    /// Unscaled seconds left of the ad being shown; 0 when none shows.
    float RemainingSeconds() const { return IsShowing() ? remaining : 0.f; }
    /// The player closed the ad before its end: the view does not count, its reward is dropped,
    /// and the next ad is ready (it loaded when this one started).
    void CloseEarly();
    /// Raised with the reason when an ad was asked for and could not be shown (none loaded).
    engine::Signal<const std::string&> onShowFailed;
    /// Raised when a view ended without its reward (closed early).
    engine::Signal<> onShowAborted;

private:
    bool isInitialized = false;
    bool isAdAvailable = false;
    float remaining = 0.f;
    std::function<void()> onShowComplete;
};

} // namespace fern
