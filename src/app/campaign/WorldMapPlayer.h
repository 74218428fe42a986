#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/campaign/CampaignBot.h"
#include "app/campaign/MetagameWindowsPlayer.h"
#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
}

namespace fern {

class BotFinger;
class DeckSelectionWindow;
class LevelDotsPanel;
class RootConfig;
class SimulatedClock;

/// The campaign player on the world map. It presses what the map presents (the unlock
/// window's button, a ready island chest and the chest window it opens) and closes a window it
/// has no use for (a prompt, an offer), spends what the metagame gave on level-ups,
/// training and its skips in the upgrade window and claims the reward track in its window
/// (MetagameWindowsPlayer), then taps the level dot of the next level in world order (the first
/// without stars; dragging the map when the dot is off the screen) or of a won level it goes
/// back to for its stars (StarChase), and presses play in deck selection. A lost level is
/// retried up to `attemptsPerLevel` times, a retry with up to three boosters ticked in deck
/// selection (and any start the tutorial's booster arrow points at); a replay is played once.
/// When energy has run out it waits on the simulated clock. On a map scene without the map's
/// widgets it claims and starts the level with the events those widgets would send.
class WorldMapPlayer {
public:
    engine::Ref<RootConfig> rootConfig;
    SimulatedClock* clock = nullptr;
    int levelsToPlay = 1;
    int attemptsPerLevel = CampaignBot::kAttemptsPerLevel;

    /// A fresh visit of the map.
    void Reset();
    /// The tutorial pointed at the deck selection's boosters: the level about to start takes them.
    void AskForBoosters() { boostersAsked = true; }
    /// What was done through the metagame windows so far.
    const WindowActions& windowActions() const { return windowsPlayer.actions; }
    /// One frame on the map; a reason when the campaign is over.
    std::optional<std::string> Play(engine::Scene& scene, BotFinger& finger,
                                    const std::vector<CampaignPlayedLevel>& played);

private:
    /// A window layer is moving a window in or out (taps are swallowed meanwhile).
    static bool IsTransitioning(engine::Scene& scene);
    /// Whether the open window (if any) has stood still for a moment, so it can be pressed.
    bool HasLookedAtWindows(engine::Scene& scene);
    /// What the map presents, or the close button of a window this player does not play; false
    /// when there is nothing to press.
    bool PressOnMap(engine::Scene& scene, BotFinger& finger, bool closeWindows);
    /// A window other than the deck selection is open (it is pressed once it offers a button).
    static bool IsAWindowPresenting(engine::Scene& scene);
    /// Out of energy: opens the out-of-energy window with the energy counter's button and presses
    /// its buy button when the player can pay, else its close button; false when there is
    /// nothing to press (the refill is waited for instead).
    bool BuyEnergyThroughWindow(engine::Scene& scene, BotFinger& finger);
    /// The special offer's window: bought when the player can pay, else closed.
    bool AnswerSpecialOffer(engine::Scene& scene, BotFinger& finger);
    /// Takes today's free gift in the shop when the shop's badge shows one: opens the shop, taps
    /// the free card, takes it in the details dialog and closes the shop. False when there is
    /// nothing to do.
    bool TakeFreeShopGift(engine::Scene& scene, BotFinger& finger);
    void TapLevelDot(LevelDotsPanel& dots, const LevelId& level, BotFinger& finger);
    /// Whether this start takes boosters: a retry of a lost new level does, and any start the
    /// tutorial's booster arrow pointed at; a first attempt and a replay go without.
    bool WantsBoosters(bool isReplay) const;
    void PlayDeckSelection(DeckSelectionWindow& deck, const LevelId& level, BotFinger& finger, bool takeBoosters,
                           bool countsAsAttempt);
    /// One world-map action (with `upgradesToo` an upgrade or a skip, with `claimsToo` the claims
    /// the map's dots would make); false when there is nothing to do.
    bool DoOneMetagameAction(bool claimsToo, bool upgradesToo);
    /// Sends through `send`; a refusal (engine::GameError) is logged and counts as done.
    bool Send(const std::string& what, const std::function<void()>& send);
    static std::optional<std::string> Stop(std::string reason);

    bool didStartLevel = false;
    bool didTryBuyingEnergy = false;
    bool boostersAsked = false;
    int framesWaitedForEnergyCounter = 0;
    /// This visit has been to the shop for today's free gift (once per visit, taken or not).
    bool didVisitShopForGift = false;
    bool isInShopForGift = false;
    std::optional<LevelId> attemptedLevel;
    int attempts = 0;
    int actionsThisVisit = 0;
    const void* lookedAtWindow = nullptr;
    int framesLookedAt = 0;
    MetagameWindowsPlayer windowsPlayer;
};

} // namespace fern
