#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class AdsService;
class DoubleCoinsAdRewardConfig;
class RewardTrackSeasonConfig;

/// Debug timing of a finished level, shown in builds with cheats.
struct TimeStats {
    bool showDebugStats = false;
    /// Whole seconds.
    int completionTime = 0;
    int starTime2 = 0;
    int starTime3 = 0;
};

/// The numbers of the result screen: the coins gained (counting up to the doubled amount once
/// the double-coins ad was watched), the ad's button, the gates destroyed, the reward row's
/// background and the debug timing.
class ResultWindowOverviewPanel : public engine::Component {
public:
    /// How fast the coin text counts towards its target (see TollekComponentExtensions::AnimateNumber).
    static constexpr float kCoinCountSpeed = 0.025f;

    struct View {
        engine::GameObject* resultScreen_cardsBG = nullptr;
        engine::Text* coinsText = nullptr;
        engine::Text* gatesDestroyedText = nullptr;
        engine::GameObject* timeStatsDebugPanel = nullptr;
        engine::Text* timeStatsDebugText = nullptr;
        /// Watching an ad doubles the coins.
        engine::GameObject* doubleCoinsAdButton = nullptr;
        /// The reward track's segment being filled: the bar, its fill and its count.
        engine::GameObject* rewardTrackProgressBar = nullptr;
        engine::Image* rewardTrackFill = nullptr;
        engine::Text* rewardTrackText = nullptr;
    };
    struct Model {
        bool levelWon = false;
        int coins = 0;
        int gatesDestroyed = 0;
        TimeStats timeStats;
        /// Rewarded ads; none hides the double-coins button.
        AdsService* adsService = nullptr;
        /// The double-coins reward; none hides the button.
        engine::Ref<DoubleCoinsAdRewardConfig> doubleCoins;
        /// The current season; none while the track is locked (the bar is hidden).
        const RewardTrackSeasonConfig* rewardTrackSeasonConfig = nullptr;
        /// Track points of the season, this battle's included.
        int rewardTrackProgress = 0;
    };

    /// Track points a second while the bar animates a gain.
    static constexpr float kTrackPointsPerSecond = 8.f;

    View view;

    /// Stores the model and redraws; the coin text starts at the battle's coins.
    void UpdateModel(Model value);
    /// Redraws the stored model (the coin text keeps counting from where it is).
    void RefreshModel();
    /// The double-coins button: shows the ad; when it was watched to the end, the reward is
    /// claimed (the metagame grants the extra coins) and DoubleCoins follows.
    void WatchDoubleCoinsAd();
    /// The double-coins ad was watched: the coin text counts up to the doubled amount and the
    /// button goes. A second call changes nothing.
    void DoubleCoins();
    /// Whether the double-coins button is offered: not used yet, an ad ready, coins won.
    bool isDoubleCoinsOffered() const;

    /// Fills the reward-track bar from the progress before this battle up by `gates` points,
    /// segment after segment (a routine of the caller).
    engine::Task StartAnimateProgressGain(int gates);
    /// The track points the bar shows now.
    int trackPointsShown() const { return trackShown; }

    /// The coins the text counts towards: the reward's full coins while the bonus is active.
    int CoinsWithBonus() const;
    int coinsShown() const { return coinsAnimated; }
    bool isDoubleCoinBonusActive() const { return isBonusActive; }
    const Model& model() const { return current; }

    /// "Completion Time: 41s\n3 Stars: 30s (-11s)\n2 Stars: 60s (+19s)".
    static std::string TimeStatsText(const TimeStats& stats);
    /// "{sign}{n}s": the sign is "+" when asked for and n >= 0, else only n's own minus.
    static std::string SecondsText(int seconds, bool plus);
    /// The gates line.
    static std::string GatesText(int gates);

    void Update() override;

private:
    Model current;
    bool isBonusActive = false;
    int coinsAnimated = 0;
    int trackShown = 0;

    void ShowTrackPoints(int points);
};

} // namespace fern
