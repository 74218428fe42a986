#pragma once
#include <array>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "battle_ui/result/ResultWindowOverviewPanel.h"
#include "config/StarChestConfig.h"
#include "engine/assets/Asset.h"
#include "engine/core/Handle.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class CanvasGroup;
class GameObject;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

class AdsService;
class DoubleCoinsAdRewardConfig;
class MusicService;
class PlayerSaveData;
class ResultConfetti;
class ResultWindowChestsPanel;
class RewardCardController;
class RewardPackConfig;
class RewardTrackSeasonConfig;
class RootConfig;
class SfxConfig;
struct LevelCompletedEvent;

/// The result screen over the frozen battlefield: stars, coins, gates and reward cards of a
/// won level (after presenting and opening one star chest per new star), or the old stars
/// and a jingle after a loss; continue returns to the world map, retry replays the level.
///
/// It also opens itself: two seconds (game time) after the metagame bus reports the level
/// completed, it builds its model from the event and the root config and calls Open.
class ResultScreenLogic : public MetagameEventListenerComponent {
public:
    /// Seconds between the completion event and the screen.
    static constexpr float kOpenDelay = 2.f;

    struct Model {
        bool levelWon = false;
        int oldStars = 0;
        int newStars = 0;
        int gatesDestroyed = 0;
        int coins = 0;
        /// One star chest per star newly earned, in star order.
        std::vector<StarChestConfig> rewardChests;
        engine::Ref<PlayerSaveData> playerSaveData;
        TimeStats timeStats;
        /// Rewarded ads and the double-coins reward; none hides the double-coins button.
        AdsService* adsService = nullptr;
        engine::Ref<DoubleCoinsAdRewardConfig> doubleCoins;
        /// The current reward-track season; none while the track is locked.
        const RewardTrackSeasonConfig* rewardTrackSeasonConfig = nullptr;
    };

    /// Where the screen is in its sequence.
    enum class Phase { Hidden, PresentingChests, OpeningChests, Overview };

    // Scene references (set by the builder).
    /// The whole screen; hidden while it is not shown.
    engine::GameObject* screen = nullptr;
    engine::GameObject* OpenChestScreen_BG = nullptr;
    engine::GameObject* showChestScreen = nullptr;
    engine::GameObject* resultScreen = nullptr;
    engine::GameObject* resultScreen_cardFolder = nullptr;
    engine::GameObject* resultScreen_cardsBG = nullptr;
    /// The reward card template (RewardCardController); none: the overview shows no cards.
    const engine::Template* rewardCardTemplate = nullptr;
    /// Child 0 the empty star, child 1 the full one.
    std::array<engine::GameObject*, 3> stars{};
    engine::GameObject* mainWindow = nullptr;
    engine::GameObject* mainWindowTitle = nullptr;
    engine::Text* titleText = nullptr;
    ResultWindowOverviewPanel* overviewPanel = nullptr;
    ResultWindowChestsPanel* chestsPanel = nullptr;
    /// The confetti bursts of a won level, over the window; none: a win without confetti.
    std::vector<ResultConfetti*> confetti;
    /// The lost jingle comes from here; none plays nothing.
    const MusicService* musicService = nullptr;
    /// Sounds of the stars, the chests and the cards; none plays nothing.
    engine::Ref<SfxConfig> starSound;
    engine::Ref<SfxConfig> chestOpenSound;
    engine::Ref<SfxConfig> cardSound;
    /// For opening itself on the completion event; none: only Open shows it.
    engine::Ref<RootConfig> rootConfig;
    /// Put into the model when it opens itself; none hides the double-coins button.
    AdsService* adsService = nullptr;
    engine::Ref<DoubleCoinsAdRewardConfig> doubleCoinsReward;

    /// The model of a completed level, as the screen manager fills it.
    static Model ModelFor(const LevelCompletedEvent& completed, const RootConfig& root);
    /// The packs of the first (newStars - oldStars) chests, combined.
    static std::vector<engine::Ref<RewardPackConfig>> CombinedRewards(const Model& model);
    /// Horizontal offsets (left, right) of the reward row's background for `cards` cards.
    static std::pair<float, float> CardsBackgroundOffsets(int cards);

    /// Shows the screen for `model` and starts its sequence.
    void Open(Model model);
    /// The presented chests' button: open them one by one.
    void GoToOpenChestScreen();
    /// Continue: back to the world map.
    void ReturnToWorldMap();
    /// Retry: the same level again.
    void ReplayCurrentLevel();
    /// Hides everything and puts the views back as they were built.
    void ResetResultScreen();
    /// Shows the first min(n, 3) stars full.
    void ActivateStars(int n);

    Phase phase() const { return currentPhase; }
    bool isShown() const;
    const Model& model() const { return current; }
    /// Full stars shown now.
    int starsShown() const;
    /// The small cards of the overview row.
    std::vector<RewardCardController*> overviewCards() const;
    /// Whether confetti is flying (from its start until the last bit has landed).
    bool isConfettiPlaying() const;

    void HandleEvent(MetagameEvent& metagameEvent) override;

private:
    engine::Task OpenAfterDelay(Model model);
    engine::Task OffsetAnimation(engine::GameObject* object, const char* trigger, float seconds);
    engine::Task OpenChestSequence();
    engine::Task HideOpenChestScreen();
    engine::Task ResultScreen_GameWon();
    engine::Task ResultScreen_GameLost();

    void OpenMainWindow(bool withChests);
    void FireResultTrigger(const char* trigger);
    void FireStar(int index, const char* trigger);
    /// Bursts the confetti once per opening; later calls change nothing.
    void StartConfetti();
    /// Stops every confetti burst; with `clear` the bits in the air go too.
    void StopConfetti(bool clear);
    void ClearOverviewCards();
    int ChestCount() const;

    Model current;
    Phase currentPhase = Phase::Hidden;
    bool didStartConfetti = false;
    std::vector<engine::Handle<RewardCardController>> smallCards;
};

} // namespace fern
