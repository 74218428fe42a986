#include "app/campaign/CampaignResult.h"

#include <nlohmann/json.hpp>

#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {

HeldUpgrades HeldUpgrades::FromSave(const PlayerSaveData& save) {
    HeldUpgrades upgrades;
    for (const DinoSaveData& dino : save.dinos.dinos)
        if (dino.isUnlocked) upgrades.dinos.emplace_back(dino.name, dino.LevelWithoutTraining());
    for (const ShotSaveData& shot : save.shots.shots)
        if (shot.isUnlocked) upgrades.shots.emplace_back(shot.name, shot.level);
    upgrades.heroMelee = save.hero.meleeLevel;
    upgrades.heroRanged = save.hero.rangedLevel;
    upgrades.heroHealth = save.hero.healthLevel;
    return upgrades;
}

namespace {

nlohmann::ordered_json Levels(const std::vector<std::pair<std::string, int>>& levels) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, level] : levels) object[name] = level;
    return object;
}

nlohmann::ordered_json Hero(int melee, int ranged, int health) {
    return {{"melee", melee}, {"ranged", ranged}, {"health", health}};
}

} // namespace

CampaignResult CampaignResult::FromSave(const RootConfig& root, const PlayerSaveData& save) {
    CampaignResult result;
    if (root.world)
        for (std::size_t i = 0; i < root.world->islands.size(); ++i) {
            if (!root.world->islands[i]) continue;
            for (std::size_t l = 0; l < root.world->islands[i]->levels.size(); ++l) {
                LevelId id(static_cast<int>(i), static_cast<int>(l));
                if (int stars = save.worldMap.GetAquiredStarsForLevel(id); stars > 0)
                    result.stars.emplace_back(id.AsIdString(), stars);
            }
        }
    result.coins = save.currency.coins;
    result.diamonds = save.currency.diamonds;
    result.energy = save.currency.energy;
    HeldUpgrades upgrades = HeldUpgrades::FromSave(save);
    result.dinos = std::move(upgrades.dinos);
    result.shots = std::move(upgrades.shots);
    result.heroMelee = upgrades.heroMelee;
    result.heroRanged = upgrades.heroRanged;
    result.heroHealth = upgrades.heroHealth;
    result.rewardTrackProgress = save.rewardTrack.progress;
    result.rewardTrackSeason = save.rewardTrack.seasonIndex;
    return result;
}

std::string CampaignResult::ToJsonLine() const {
    // ordered_json keeps the members in the documented order.
    nlohmann::ordered_json line;
    line["stars"] = nlohmann::ordered_json::object();
    for (const auto& [level, count] : stars) line["stars"][level] = count;
    line["coins"] = coins;
    line["diamonds"] = diamonds;
    line["energy"] = energy;
    line["dinos"] = Levels(dinos);
    line["shots"] = Levels(shots);
    line["hero"] = Hero(heroMelee, heroRanged, heroHealth);
    line["rewardTrack"] = {{"progress", rewardTrackProgress}, {"season", rewardTrackSeason}};
    line["levelsPlayed"] = levelsPlayed;
    line["levelsWon"] = levelsWon;
    line["stopReason"] = stopReason;
    line["played"] = nlohmann::ordered_json::array();
    for (const CampaignPlayedLevel& level : played) {
        nlohmann::ordered_json entry;
        entry["level"] = level.level;
        entry["replay"] = level.isReplay;
        entry["won"] = level.isWon;
        entry["stars"] = level.stars;
        entry["time"] = level.completionTime;
        entry["dinos"] = Levels(level.upgrades.dinos);
        entry["shots"] = Levels(level.upgrades.shots);
        entry["hero"] = Hero(level.upgrades.heroMelee, level.upgrades.heroRanged, level.upgrades.heroHealth);
        line["played"].push_back(std::move(entry));
    }
    line["windowActions"] = {{"shop", windowActions.shop}, {"upgrade", windowActions.upgrade}, {"rewardTrack", windowActions.rewardTrack},
                           {"specialOffer", windowActions.specialOffer}, {"outOfEnergy", windowActions.outOfEnergy}};
    return line.dump();
}

} // namespace fern
