#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/campaign/CampaignResult.h"
#include "common/events/EventListenerComponents.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern {

class RootConfig;
class SimulatedClock;

/// The campaign's player outside the battle. It sits in "App Scene" (beside the battle bot)
/// and does what a player does with the scenes' controls: presses start on the start screen,
/// skips the intro, continues from the result screen, and on the world map sends the events the
/// windows would send: claims, level-ups, training and its skips, and the level start. When
/// energy has run out it waits on the simulated clock for the refill.
///
/// It plays `levelsToPlay` levels in world order (the first level not yet won), retrying a lost
/// level up to `attemptsPerLevel` times, and is done when they are played, when the world has no
/// level left, or when the next level is still locked (`stopReason` says which).
class CampaignBot : public MetagameEventListenerComponent {
public:
    static constexpr int kAttemptsPerLevel = 3;
    /// Frames the result screen is left showing before its continue button.
    static constexpr int kResultFrames = 150;

    engine::Ref<RootConfig> rootConfig;
    SimulatedClock* clock = nullptr;
    int levelsToPlay = 1;
    int attemptsPerLevel = kAttemptsPerLevel;

    /// Every level played in this run, in order.
    std::vector<CampaignPlayedLevel> played;
    bool isDone = false;
    std::string stopReason;

    bool IsMainHandler() override { return false; }
    void HandleEvent(MetagameEvent& metagameEvent) override;
    void Update() override;

    /// The next level to play: the first level in world order without stars; nullopt when every
    /// level is won.
    static std::optional<LevelId> NextLevel(const RootConfig& root);
    /// Whether the player may start the level: its island is open (the first always is) and
    /// the level is at most one past the island's last level with stars.
    static bool IsLevelOpen(const RootConfig& root, const LevelId& level);

private:
    void OnStartScreen();
    void OnIntro();
    void OnBattle();
    void OnWorldMap();
    /// One world-map action (a claim, an upgrade, a skip); false when there is nothing to do.
    bool DoOneMetagameAction();
    void Finish(std::string reason);
    /// Sends through `send`; a refusal (engine::GameError) is logged and counts as done.
    bool Send(const std::string& what, const std::function<void()>& send);

    std::string lastScene;
    int framesInScene = 0;
    bool didPressStart = false;
    bool didSkipIntro = false;
    std::optional<LevelId> levelInBattle;
    bool isLevelCompleted = false;
    int framesSinceCompleted = 0;
    bool didContinue = false;
    bool didStartLevel = false;
    bool didTryBuyingEnergy = false;
    std::optional<LevelId> attemptedLevel;
    int attempts = 0;
    int actionsThisVisit = 0;
};

} // namespace fern
