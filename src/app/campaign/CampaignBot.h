#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/campaign/BotFinger.h"
#include "app/campaign/CampaignResult.h"
#include "app/campaign/CampaignTutorialFollower.h"
#include "app/campaign/ScreenPlayers.h"
#include "common/events/EventListenerComponents.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern {

class RootConfig;
class SimulatedClock;
class WorldMapPlayer;

/// The campaign's player outside the battle. It sits in "App Scene" (beside the battle bot)
/// and plays each screen with the player's finger (BotFinger: taps through the UI event
/// system, like a mouse click): the start button, the intro's first touch and skip, the result
/// screen's chests and continue, and on the world map the WorldMapPlayer. One small class per
/// screen it plays (ScreenPlayers.h, WorldMapPlayer.h).
///
/// It plays `levelsToPlay` new levels in world order (the first level not yet won), retrying a
/// lost level up to `attemptsPerLevel` times and now and then replaying a won one for its stars
/// (StarChase; replays are not counted), and is done when they are played, when the world has no
/// level left, or when the next level is still locked (`stopReason` says which).
class CampaignBot : public MetagameEventListenerComponent {
public:
    static constexpr int kAttemptsPerLevel = 3;
    /// Frames a new scene is looked at before the first tap.
    static constexpr int kLookFrames = 30;

    engine::Ref<RootConfig> rootConfig;
    SimulatedClock* clock = nullptr;
    int levelsToPlay = 1;
    int attemptsPerLevel = kAttemptsPerLevel;

    /// Every level played in this run, in order.
    std::vector<CampaignPlayedLevel> played;
    bool isDone = false;
    std::string stopReason;
    /// What the world-map player did through the metagame windows.
    WindowActions windowActions() const;

    bool IsMainHandler() override { return false; }
    void HandleEvent(MetagameEvent& metagameEvent) override;
    void Update() override;

    /// The next level to play: the first level in world order without stars; nullopt when every
    /// level is won.
    static std::optional<LevelId> NextLevel(const RootConfig& root);
    /// Whether the player may start the level: its island is open (the first always is) and
    /// the level is at most one past the island's last level with stars.
    static bool IsLevelOpen(const RootConfig& root, const LevelId& level);

    CampaignBot();
    ~CampaignBot() override;

    void Start() override;

private:
    void Finish(std::string reason);

    BotFinger finger;
    /// Follows the world map's tutorial topics.
    CampaignTutorialFollower mapTutorial;
    StartScreenPlayer startScreen;
    IntroPlayer intro;
    ResultScreenPlayer result;
    std::unique_ptr<WorldMapPlayer> worldMap;
    std::string lastScene;
    int framesInScene = 0;
    bool isLevelCompleted = false;
};

} // namespace fern
