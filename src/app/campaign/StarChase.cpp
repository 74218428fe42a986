#include "app/campaign/StarChase.h"

#include <algorithm>

#include "app/campaign/CampaignBot.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

int LevelCount(const RootConfig& root, int islandIdx) {
    const auto& island = root.world->islands[static_cast<std::size_t>(islandIdx)];
    return island ? static_cast<int>(island->levels.size()) : 0;
}

} // namespace

std::optional<LevelId> StarChase::LevelBefore(const RootConfig& root, const LevelId& level) {
    if (!root.world) return std::nullopt;
    if (level.levelIdx > 0) return LevelId(level.islandIdx, level.levelIdx - 1);
    for (int island = level.islandIdx - 1; island >= 0; --island)
        if (const int count = LevelCount(root, island); count > 0) return LevelId(island, count - 1);
    return std::nullopt;
}

std::optional<LevelId> StarChase::LastLevel(const RootConfig& root) {
    if (!root.world) return std::nullopt;
    for (int island = static_cast<int>(root.world->islands.size()) - 1; island >= 0; --island)
        if (const int count = LevelCount(root, island); count > 0) return LevelId(island, count - 1);
    return std::nullopt;
}

std::optional<LevelId> StarChase::LevelToReplay(const RootConfig& root, const std::vector<CampaignPlayedLevel>& played) {
    if (!root.world || !root.playerSaveData) return std::nullopt;
    const std::optional<LevelId> next = CampaignBot::NextLevel(root);
    const std::optional<LevelId> last = next ? LevelBefore(root, *next) : LastLevel(root);
    if (!last || last->islandIdx < 1 || (last->levelIdx + 1) % kLevelsPerLookBack != 0) return std::nullopt;
    // The chase ends at the first replay that leaves its level short of three stars.
    for (int levelIdx = last->levelIdx; levelIdx > last->levelIdx - kLevelsPerLookBack; --levelIdx) {
        const LevelId level(last->islandIdx, levelIdx);
        const std::string id = level.AsIdString();
        const bool replayed =
            std::any_of(played.begin(), played.end(), [&](const CampaignPlayedLevel& p) { return p.isReplay && p.level == id; });
        if (replayed && root.playerSaveData->worldMap.GetAquiredStarsForLevel(level) < 3) return std::nullopt;
    }
    // The latest of the island's last three levels that a replay may still give a star.
    for (int levelIdx = last->levelIdx; levelIdx > last->levelIdx - kLevelsPerLookBack; --levelIdx) {
        const LevelId candidate(last->islandIdx, levelIdx);
        const LevelSaveData record = root.playerSaveData->worldMap.GetLevelSaveDataById(candidate);
        if (record.acquiredStars >= 1 && record.acquiredStars <= 2 && record.winCount == 1) return candidate;
    }
    return std::nullopt;
}

} // namespace fern
