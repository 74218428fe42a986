#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/core/Signal.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class BuildService;
class UnlockableConfig;
struct UnlockablesSaveData;

/// How a shown ad ended.
enum class AdShowCompletion { Completed, Skipped, Unknown };

/// What the ads network tells the service; every answer arrives on the main thread.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, AdShowCompletion completion) = 0;
    virtual void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) = 0;
};

/// The ads network as the service uses it.
class AdsNetwork {
public:
    /// The error name of a load that timed out (the only one that is retried).
    static constexpr const char* kTimeout = "TIMEOUT";

    virtual ~AdsNetwork() = default;
    virtual bool IsSupported() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, AdsListener& listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    /// Unscaled seconds pass (an ad being shown plays on).
    virtual void Update(float unscaledDeltaTime) = 0;
    /// The player closes the ad being shown: it ends as skipped.
    virtual void Close() = 0;
    /// Seconds left of the ad being shown, as far as the network knows; 0 when unknown.
    virtual float RemainingSeconds() const { return 0.f; }
};

/// The game's own rewarded "house ad": a short clip of the game that plays for
/// `durationSeconds` of real time and then completes. Loads answer at once. Tests make the
/// next load or show fail, or end the shown ad early as a player closing it would.
class HouseAdNetwork : public AdsNetwork {
public:
    float durationSeconds = 2.f;
    /// The error name the next load fails with (then cleared); empty: it loads.
    std::string failNextLoad;
    /// The error name the next show fails with (then cleared); empty: it plays.
    std::string failNextShow;

    bool IsSupported() const override { return true; }
    bool IsInitialized() const override { return listener != nullptr; }
    void Initialize(const std::string& gameId, bool testMode, AdsListener& listener) override;
    void Load(const std::string& placement) override;
    void Show(const std::string& placement) override;
    void Update(float unscaledDeltaTime) override;
    /// The player closes the ad before its end: it completes as skipped.
    void Close() override;
    float RemainingSeconds() const override { return playing.empty() ? 0.f : remaining; }
    bool IsPlaying() const { return !playing.empty(); }

private:
    AdsListener* listener = nullptr;
    std::string loaded;
    std::string playing;
    float remaining = 0.f;
};

/// Rewarded video ads: initialised once at start-up when enabled and unlocked, keeps one ad
/// loaded, shows it on request and reports a completed view. States: not initialised →
/// initialised; no ad → loading → ad available → showing (the next ad loads as the show
/// starts). What it does is recorded in "ads.jsonl" of the data folder.
class AdsService : public AdsListener {
public:
    bool areAdsEnabled = true;
    bool useTestModeInDevelop = true;
    std::string gameId = "fernmoor-desktop";
    std::string adUnitId = "Rewarded_Android";
    /// The unlockable that enables ads; none: ads need no unlock.
    engine::Ref<UnlockableConfig> featureUnlock;
    /// How long the house ad plays (unscaled seconds); read when the service initialises.
    float adDurationSeconds = 2.f;
    LocalServiceLog log{"ads.jsonl"};

    AdsService();
    ~AdsService() override;
    AdsService(const AdsService&) = delete;
    AdsService& operator=(const AdsService&) = delete;

    /// Off when ads are disabled or the feature is not unlocked yet (ads then start with the
    /// next launch); otherwise the network initialises, in test mode in development builds.
    void Initialize(const BuildService* buildService, const UnlockablesSaveData& unlockables);
    bool IsInitialized() const;
    /// A loaded ad is ready and none is being shown.
    bool IsAdAvailable() const { return IsInitialized() && isAdAvailable && !isShowing; }
    /// Shows the loaded ad; `onShowComplete` runs once, and only for a view watched to the
    /// end. Without an ad available it is logged and nothing runs.
    void ShowAd(std::function<void()> onShowComplete);
    /// Advances the ad being shown (unscaled seconds).
    void Update(float unscaledDeltaTime);
    bool IsShowing() const { return isShowing; }
    /// Unscaled seconds left of the ad being shown; 0 when none shows.
    float RemainingSeconds() const { return IsShowing() ? network->RemainingSeconds() : 0.f; }
    /// The player closed the ad before its end: the view does not count, its reward is dropped,
    /// and the next ad is ready (it loaded when this one started).
    void CloseEarly();
    /// Raised with the reason when an ad was asked for and could not be shown.
    engine::Signal<const std::string&> onShowFailed;
    /// Raised when a view ended without its reward (closed early).
    engine::Signal<> onShowAborted;
    /// Replaces the network (before Initialize; tests).
    void UseNetwork(std::unique_ptr<AdsNetwork> newNetwork) { network = std::move(newNetwork); }
    AdsNetwork& Network() { return *network; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, AdShowCompletion completion) override;
    void OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) override;

private:
    void LoadAd();

    std::unique_ptr<AdsNetwork> network;
    bool isAdAvailable = false;
    bool isShowing = false;
    std::function<void()> onShowComplete;
};

} // namespace fern
