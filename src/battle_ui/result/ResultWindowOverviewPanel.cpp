#include "battle_ui/result/ResultWindowOverviewPanel.h"

#include <algorithm>
#include "config/LocalizedString.h"
#include <cmath>

#include "common/utils/TollekComponentExtensions.h"
#include "common/utils/TollekTaskExtensions.h"
#include "config/RewardTrackConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "metagame/MetagameEvents.h"
#include "services/ads/AdRewardConfig.h"
#include "services/ads/AdsService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern {

// Zero counts as positive: with plus set, 0 gives "+0s" and 5 gives "+5s", while -11 gives "-11s"
// through to_string.
std::string ResultWindowOverviewPanel::SecondsText(int seconds, bool plus) {
    return std::string(plus && seconds >= 0 ? "+" : "") + std::to_string(seconds) + "s";
}

std::string ResultWindowOverviewPanel::TimeStatsText(const TimeStats& stats) {
    return Loc::Format("result", "time-stats",
                       {SecondsText(stats.completionTime, false), SecondsText(stats.starTime3, false),
                        SecondsText(stats.starTime3 - stats.completionTime, true), SecondsText(stats.starTime2, false),
                        SecondsText(stats.starTime2 - stats.completionTime, true)});
}

std::string ResultWindowOverviewPanel::GatesText(int gates) {
    return Loc::Format("result", "gates-destroyed", {std::to_string(gates)});
}

int ResultWindowOverviewPanel::CoinsWithBonus() const {
    if (!isBonusActive || !current.doubleCoins) return current.coins;
    return current.doubleCoins->FullCoins();
}

bool ResultWindowOverviewPanel::isDoubleCoinsOffered() const {
    return !isBonusActive && current.adsService && current.adsService->IsAdAvailable() && current.doubleCoins &&
           current.coins > 0;
}

// The bonus is cleared and the shown coins are set to the battle's coins, so Update has nothing to
// count until the bonus becomes active. The base coins are passed on here because CoinsWithBonus
// later asks the reward for FullCoins.
void ResultWindowOverviewPanel::UpdateModel(Model value) {
    current = value;
    isBonusActive = false;
    coinsAnimated = current.coins;
    // The reward multiplies this battle's coins.
    if (current.doubleCoins) current.doubleCoins->UpdateBaseCoins(current.coins);
    RefreshModel();
}

void ResultWindowOverviewPanel::RefreshModel() {
    if (view.coinsText) view.coinsText->text = std::to_string(coinsAnimated);
    if (view.gatesDestroyedText) view.gatesDestroyedText->text = GatesText(current.gatesDestroyed);
    if (view.resultScreen_cardsBG) view.resultScreen_cardsBG->SetActive(current.levelWon);
    if (view.timeStatsDebugPanel) view.timeStatsDebugPanel->SetActive(current.timeStats.showDebugStats);
    if (view.timeStatsDebugText) view.timeStatsDebugText->text = TimeStatsText(current.timeStats);
    if (view.doubleCoinsAdButton) view.doubleCoinsAdButton->SetActive(isDoubleCoinsOffered());
    if (view.rewardTrackProgressBar) view.rewardTrackProgressBar->SetActive(current.rewardTrackSeasonConfig != nullptr);
    // The progress already includes this battle, so its gates are taken off: 25 points with 5
    // gates start the bar at 20, and a gain of 5 brings it to 25.
    if (current.rewardTrackSeasonConfig) ShowTrackPoints(current.rewardTrackProgress - current.gatesDestroyed);
}

void ResultWindowOverviewPanel::ShowTrackPoints(int points) {
    // Stored ahead of the season check, so the loop in StartAnimateProgressGain still advances and
    // ends if the season is gone by then.
    trackShown = points;
    if (!current.rewardTrackSeasonConfig) return;
    const RewardTrackSeasonConfig& season = *current.rewardTrackSeasonConfig;
    RewardTrackSeasonConfig::CurrentSegment segment = season.GetCurrentSegment(std::max(points, 0));
    int cost = segment.segment ? segment.segment->progressCost : 0;
    // Past the last segment the track stays full.
    int filled = segment.index >= static_cast<int>(season.segments.size()) ? cost : segment.progress;
    // 3 points into a segment costing 12 give a fill of 0.25 and the text "3/12". A cost of 0
    // counts as full, which avoids dividing by zero.
    float fill = cost > 0 ? static_cast<float>(filled) / static_cast<float>(cost) : 1.f;
    if (view.rewardTrackFill) view.rewardTrackFill->SetFillAmount(fill);
    if (view.rewardTrackText) view.rewardTrackText->text = std::to_string(filled) + "/" + std::to_string(cost);
}

// Adds one point per 1/8 scaled second, so 5 gates take about 0.6 s. Every step looks the segment
// up again, which lets the bar roll over into the next one. A negative gain counts as 0.
engine::Task ResultWindowOverviewPanel::StartAnimateProgressGain(int gates) {
    if (!current.rewardTrackSeasonConfig) co_return;
    int target = trackShown + std::max(gates, 0);
    while (trackShown < target) {
        co_await TollekTaskExtensions::SecondsScaled(1.f / kTrackPointsPerSecond);
        ShowTrackPoints(trackShown + 1);
    }
}

void ResultWindowOverviewPanel::WatchDoubleCoinsAd() {
    if (!isDoubleCoinsOffered()) return;
    // The panel may be destroyed while the ad plays, so the callback holds a handle to test, and
    // its own reference to the reward instead of reading the model.
    engine::Handle<ResultWindowOverviewPanel> panel(this);
    engine::Ref<DoubleCoinsAdRewardConfig> reward = current.doubleCoins;
    if (view.doubleCoinsAdButton) view.doubleCoinsAdButton->SetActive(false);
    current.adsService->ShowAd([panel, reward] {
        // The coins are the player's even if the screen has gone meanwhile.
        MetagameEvents::GainAdReward(reward);
        if (panel) panel->DoubleCoins();
    });
}

// Sets the flag before redrawing, because RefreshModel asks isDoubleCoinsOffered whether to keep
// the button. The coins themselves are granted by GainAdReward, not here.
void ResultWindowOverviewPanel::DoubleCoins() {
    if (isBonusActive) return;
    isBonusActive = true;
    RefreshModel();
}

void ResultWindowOverviewPanel::Update() {
    // The target is worked out anew each frame, so activating the bonus is enough to start the
    // count.
    TollekComponentExtensions::AnimateNumber(coinsAnimated, CoinsWithBonus(), kCoinCountSpeed, [this](int shown) {
        if (view.coinsText) view.coinsText->text = std::to_string(shown);
    });
}

} // namespace fern
