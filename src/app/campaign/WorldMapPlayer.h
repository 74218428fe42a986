#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/campaign/CampaignBot.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern {

class RootConfig;
class SimulatedClock;

/// The campaign player on the world map. Between battles it spends what the metagame gave:
/// claims, level-ups, training and its skips (the windows for those are not built yet, so it
/// sends their events, as those windows will). Then it starts the next level in world order
/// (the first without stars), retrying a lost level up to `attemptsPerLevel` times, and waits
/// on the simulated clock when energy has run out.
class WorldMapPlayer {
public:
    engine::Ref<RootConfig> rootConfig;
    SimulatedClock* clock = nullptr;
    int levelsToPlay = 1;
    int attemptsPerLevel = CampaignBot::kAttemptsPerLevel;

    /// A fresh visit of the map.
    void Reset();
    /// One frame on the map; a reason when the campaign is over.
    std::optional<std::string> Play(const std::vector<CampaignPlayedLevel>& played);

private:
    /// One world-map action (a claim, an upgrade, a skip); false when there is nothing to do.
    bool DoOneMetagameAction();
    /// Sends through `send`; a refusal (engine::GameError) is logged and counts as done.
    bool Send(const std::string& what, const std::function<void()>& send);
    static std::optional<std::string> Stop(std::string reason);

    bool didStartLevel = false;
    bool didTryBuyingEnergy = false;
    std::optional<LevelId> attemptedLevel;
    int attempts = 0;
    int actionsThisVisit = 0;
};

} // namespace fern
