#include "services/ads/AdsService.h"

#include "common/build/BuildService.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Log.h"
#include "save/UnlockablesSaveData.h"

namespace fern {

namespace {

std::string Members(const std::string& placement, const std::string& extra = "") {
    return "\"placement\":" + LocalServiceLog::Quote(placement) + (extra.empty() ? "" : "," + extra);
}

std::string Failure(const std::string& error, const std::string& message) {
    return "\"error\":" + LocalServiceLog::Quote(error) + ",\"message\":" + LocalServiceLog::Quote(message);
}

} // namespace

// ---- The house ad ----

void HouseAdNetwork::Initialize(const std::string&, bool, AdsListener& newListener) {
    listener = &newListener;
    listener->OnInitializationComplete();
}

void HouseAdNetwork::Load(const std::string& placement) {
    if (!listener) return;
    if (!failNextLoad.empty()) {
        const std::string error = std::move(failNextLoad);
        failNextLoad.clear();
        listener->OnAdFailedToLoad(placement, error, "the house ad could not be prepared");
        return;
    }
    loaded = placement;
    listener->OnAdLoaded(placement);
}

void HouseAdNetwork::Show(const std::string& placement) {
    if (!listener) return;
    if (!failNextShow.empty() || loaded != placement) {
        const std::string error = failNextShow.empty() ? "NOT_READY" : failNextShow;
        failNextShow.clear();
        listener->OnShowFailure(placement, error, loaded != placement ? "no ad is loaded" : "the house ad could not be shown");
        return;
    }
    loaded.clear();
    playing = placement;
    remaining = durationSeconds;
    listener->OnShowStart(placement);
}

void HouseAdNetwork::Update(float unscaledDeltaTime) {
    if (playing.empty()) return;
    remaining -= unscaledDeltaTime;
    if (remaining > 0.f) return;
    const std::string placement = std::move(playing);
    playing.clear();
    listener->OnShowComplete(placement, AdShowCompletion::Completed);
}

void HouseAdNetwork::Close() {
    if (playing.empty()) return;
    const std::string placement = std::move(playing);
    playing.clear();
    listener->OnShowComplete(placement, AdShowCompletion::Skipped);
}

// ---- The service ----

AdsService::AdsService() : network(std::make_unique<HouseAdNetwork>()) {}

AdsService::~AdsService() = default;

void AdsService::Initialize(const BuildService* buildService, const UnlockablesSaveData& unlockables) {
    if (!areAdsEnabled) {
        engine::Log::Info("Ads are disabled");
        return;
    }
    if (featureUnlock && !unlockables.HasUnlocked(*featureUnlock)) {
        engine::Log::Info("Ads are not yet unlocked");
        return;
    }
    engine::Log::Info("Initializing ads");
    if (!network->IsSupported() || network->IsInitialized()) return;
    bool isDevelopment = false;
    if (buildService && buildService->buildConfig) {
        try {
            isDevelopment = buildService->CurrentBuild().developmentBuild;
        } catch (const std::exception&) {
            // An unusable build config is reported where the build is read for real.
        }
    }
    const bool testMode = isDevelopment && useTestModeInDevelop;
    if (auto* house = dynamic_cast<HouseAdNetwork*>(network.get())) house->durationSeconds = adDurationSeconds;
    log.Write("initialize", Members(adUnitId, std::string("\"testMode\":") + (testMode ? "true" : "false")));
    network->Initialize(gameId, testMode, *this);
}

bool AdsService::IsInitialized() const { return areAdsEnabled && network->IsSupported() && network->IsInitialized(); }

void AdsService::LoadAd() {
    engine::Log::Info("Loading Ad: " + adUnitId);
    log.Write("load", Members(adUnitId));
    network->Load(adUnitId);
}

void AdsService::ShowAd(std::function<void()> callback) {
    if (!IsAdAvailable()) {
        engine::Log::Warning("Error showing Ad Unit " + adUnitId + ": NotReady - no ad is loaded");
        onShowFailed.Invoke("NotReady");
        return;
    }
    log.Write("show", Members(adUnitId));
    onShowComplete = std::move(callback);
    isAdAvailable = false;
    isShowing = true;
    network->Show(adUnitId);
}

void AdsService::Update(float unscaledDeltaTime) { network->Update(unscaledDeltaTime); }

void AdsService::CloseEarly() {
    if (isShowing) network->Close();
}

void AdsService::OnInitializationComplete() {
    engine::Log::Info("Ads initialization complete");
    LoadAd();
}

void AdsService::OnInitializationFailed(const std::string& error, const std::string& message) {
    engine::Log::Error("Ads initialization failed: " + error + " - " + message);
    log.Write("initialize_failed", Failure(error, message));
}

void AdsService::OnAdLoaded(const std::string& placement) {
    engine::Log::Info("Ad Loaded: " + placement);
    log.Write("loaded", Members(placement));
    if (placement == adUnitId) isAdAvailable = true;
}

void AdsService::OnAdFailedToLoad(const std::string& placement, const std::string& error, const std::string& message) {
    engine::Log::Error("Error loading Ad Unit " + placement + ": " + error + " - " + message);
    log.Write("load_failed", Members(placement, Failure(error, message)));
    isAdAvailable = false;
    if (error == AdsNetwork::kTimeout) LoadAd();
}

void AdsService::OnShowStart(const std::string& placement) {
    log.Write("show_start", Members(placement));
    // The next ad loads while this one plays, so one is ready after this view.
    LoadAd();
}

void AdsService::OnShowComplete(const std::string& placement, AdShowCompletion completion) {
    isShowing = false;
    const bool completed = placement == adUnitId && completion == AdShowCompletion::Completed;
    log.Write(completed ? "complete" : "skipped", Members(placement));
    if (!completed) {
        // A skipped view earns nothing.
        onShowComplete = nullptr;
        engine::Log::Info("Ad closed before its end: no reward for " + placement);
        onShowAborted.Invoke();
        return;
    }
    std::function<void()> callback = std::move(onShowComplete);
    onShowComplete = nullptr;
    if (callback) callback();
}

void AdsService::OnShowFailure(const std::string& placement, const std::string& error, const std::string& message) {
    engine::Log::Error("Error showing Ad Unit " + placement + ": " + error + " - " + message);
    log.Write("show_failed", Members(placement, Failure(error, message)));
    isShowing = false;
    onShowComplete = nullptr;
    onShowFailed.Invoke(error);
    // The shown ad is gone either way; without a new load the ad buttons would stay hidden
    // for the rest of the run.
    LoadAd();
}

} // namespace fern
