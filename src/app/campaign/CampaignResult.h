#pragma once
#include <string>
#include <utility>
#include <vector>

namespace fern {

class PlayerSaveData;
class RootConfig;

/// The upgrade levels the player holds: unlocked dinos and shots by asset name (the record's
/// order), and the hero's three stats.
struct HeldUpgrades {
    std::vector<std::pair<std::string, int>> dinos;
    std::vector<std::pair<std::string, int>> shots;
    int heroMelee = 1;
    int heroRanged = 1;
    int heroHealth = 1;

    static HeldUpgrades FromSave(const PlayerSaveData& save);
};

/// One level the campaign played, as its result said, with the upgrades held while playing it.
struct CampaignPlayedLevel {
    std::string level;
    /// The level had stars when it was started: a replay chasing its stars (StarChase).
    bool isReplay = false;
    bool isWon = false;
    int stars = 0;
    /// Seconds until the final gate fell (the star timer), as the level result gives it.
    int completionTime = 0;
    HeldUpgrades upgrades;
};

/// How many things the campaign did through each metagame window: purchases in the shop and its
/// offer windows, level-ups, trainings and skips in the upgrade window, claims on the reward
/// track, answers to the special offer and the out-of-energy window.
struct WindowActions {
    int shop = 0;
    int upgrade = 0;
    int rewardTrack = 0;
    /// Special offers answered in their window: bought (also counted in `shop`) or closed.
    int specialOffer = 0;
    /// Out-of-energy windows opened from the energy counter and answered: bought or closed.
    int outOfEnergy = 0;
};

/// Where a campaign left the player, read from the player's record.
struct CampaignResult {
    /// Stars of every level that has any, "1-1" → 3, in world order.
    std::vector<std::pair<std::string, int>> stars;
    int coins = 0;
    int diamonds = 0;
    int energy = 0;
    /// Levels by asset name, in the record's order.
    std::vector<std::pair<std::string, int>> dinos;
    std::vector<std::pair<std::string, int>> shots;
    int heroMelee = 1;
    int heroRanged = 1;
    int heroHealth = 1;
    int rewardTrackProgress = 0;
    int rewardTrackSeason = -1;
    /// Levels played in this run (wins, losses and replays), levels won that had no stars
    /// before (replays not counted), and why the run ended.
    int levelsPlayed = 0;
    int levelsWon = 0;
    std::string stopReason;
    /// Every level played in this run, in order (the record keeps no times).
    std::vector<CampaignPlayedLevel> played;
    WindowActions windowActions;
    /// Saves that could not be written during the run (the final one included) and why the
    /// last one failed; not part of the JSON line, whose figures are then not all on disk.
    int failedSaves = 0;
    std::string saveProblem;

    /// The progress part (stars to reward track) as the record holds it now.
    static CampaignResult FromSave(const RootConfig& root, const PlayerSaveData& save);

    /// One line of JSON, keys in this order: "stars" (object), "coins", "diamonds", "energy",
    /// "dinos" (object), "shots" (object), "hero" {"melee","ranged","health"}, "rewardTrack"
    /// {"progress","season"}, "levelsPlayed", "levelsWon", "stopReason", "played" (a list of
    /// {"level","replay","won","stars","time","dinos","shots","hero"}), "windowActions"
    /// {"shop","upgrade","rewardTrack","specialOffer","outOfEnergy"}.
    std::string ToJsonLine() const;
};

} // namespace fern
