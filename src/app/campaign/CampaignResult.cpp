/*
 * Reads the player's progress out of the record into plain values and writes them as one JSON
 * line. FromSave leaves the played and won counts and the stop reason at their defaults, so the
 * caller has to fill them in before printing.
 */
#include "app/campaign/CampaignResult.h"

#include <nlohmann/json.hpp>

#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {

CampaignResult CampaignResult::FromSave(const RootConfig& root, const PlayerSaveData& save) {
    CampaignResult result;
    if (root.world)
        for (std::size_t i = 0; i < root.world->islands.size(); ++i) {
            // The config's levels drive the lookup, which gives world order and leaves out stars
            // for levels the config does not have. A null island is skipped without shifting the
            // ids of later ones.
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
    // Locked dinos and shots are left out rather than listed with a level.
    for (const DinoSaveData& dino : save.dinos.dinos)
        if (dino.isUnlocked) result.dinos.emplace_back(dino.name, dino.LevelWithoutTraining());
    for (const ShotSaveData& shot : save.shots.shots)
        if (shot.isUnlocked) result.shots.emplace_back(shot.name, shot.level);
    result.heroMelee = save.hero.meleeLevel;
    result.heroRanged = save.hero.rangedLevel;
    result.heroHealth = save.hero.healthLevel;
    result.rewardTrackProgress = save.rewardTrack.progress;
    result.rewardTrackSeason = save.rewardTrack.seasonIndex;
    return result;
}

std::string CampaignResult::ToJsonLine() const {
    // ordered_json keeps the members in the documented order.
    nlohmann::ordered_json line;
    // Assigned even when there are no stars, so the key still appears, as an empty object.
    line["stars"] = nlohmann::ordered_json::object();
    for (const auto& [level, count] : stars) line["stars"][level] = count;
    line["coins"] = coins;
    line["diamonds"] = diamonds;
    line["energy"] = energy;
    line["dinos"] = nlohmann::ordered_json::object();
    for (const auto& [name, level] : dinos) line["dinos"][name] = level;
    line["shots"] = nlohmann::ordered_json::object();
    for (const auto& [name, level] : shots) line["shots"][name] = level;
    line["hero"] = {{"melee", heroMelee}, {"ranged", heroRanged}, {"health", heroHealth}};
    line["rewardTrack"] = {{"progress", rewardTrackProgress}, {"season", rewardTrackSeason}};
    line["levelsPlayed"] = levelsPlayed;
    line["levelsWon"] = levelsWon;
    line["stopReason"] = stopReason;
    // Without an indent argument dump writes no line breaks, and it escapes those inside strings,
    // so the result stays on one line.
    return line.dump();
}

} // namespace fern
