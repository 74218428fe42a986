#include "save/WorldMapSaveData.h"

#include "config/LevelConfig.h"
#include "config/WorldConfig.h"
#include "save/Saturating.h"
#include "save/Announce.h"

namespace fern {

IslandSaveData WorldMapSaveData::GetIslandSaveData(int islandIdx) const {
    if (islandIdx >= 0 && islandIdx < static_cast<int>(islands.size())) return islands[static_cast<std::size_t>(islandIdx)];
    return {};
}

IslandSaveData& WorldMapSaveData::GetOrCreateIslandSaveData(int islandIdx) {
    // Fills every gap up to the index: with 1 stored island, index 3 appends three and announces
    // three times. A negative index skips the loop, and at() then throws std::out_of_range.
    while (static_cast<int>(islands.size()) <= islandIdx) {
        islands.emplace_back();
        MakeDirty();
    }
    return islands.at(static_cast<std::size_t>(islandIdx));
}

LevelSaveData& WorldMapSaveData::GetOrCreateLevel(const LevelId& levelId) {
    // This reference survives the loop below because only the island's own level list grows there.
    // New levels are not announced here, so a caller that changes the level must announce.
    IslandSaveData& island = GetOrCreateIslandSaveData(levelId.islandIdx);
    while (static_cast<int>(island.levels.size()) <= levelId.levelIdx) island.levels.emplace_back();
    return island.levels.at(static_cast<std::size_t>(levelId.levelIdx));
}

LevelSaveData WorldMapSaveData::GetLevelSaveDataById(const LevelId& levelId) const {
    // A missing island yields an empty temporary one, so the level is looked up the same way in
    // both cases.
    return GetIslandSaveData(levelId.islandIdx).GetLevel(levelId.levelIdx);
}

int WorldMapSaveData::GetAquiredStarsForLevel(const LevelId& levelId) const {
    return GetLevelSaveDataById(levelId).acquiredStars;
}

int WorldMapSaveData::CountAcquiredStars() const {
    int stars = 0;
    for (const IslandSaveData& island : islands) stars += island.CountAcquiredStars();
    return stars;
}

void WorldMapSaveData::UnlockIsland(int islandIdx) {
    IslandSaveData& island = GetOrCreateIslandSaveData(islandIdx);
    if (island.isUnlocked) return;
    island.isUnlocked = true;
    MakeDirty();
}

void WorldMapSaveData::ClaimIsland(int islandIdx) {
    IslandSaveData& island = GetOrCreateIslandSaveData(islandIdx);
    // Claiming requires an unlocked island and happens once. The lookup above has already grown
    // the list, even when the claim is refused here.
    if (!island.isUnlocked || island.isClaimed) return;
    island.isClaimed = true;
    MakeDirty();
}

void WorldMapSaveData::PurchaseIsland(int islandIdx) {
    IslandSaveData& island = GetOrCreateIslandSaveData(islandIdx);
    if (!island.isUnlocked || island.isClaimed || island.wasPurchased) return;
    island.wasPurchased = true;
    MakeDirty();
}

void WorldMapSaveData::MarkLevelAsCompleted(const LevelId& levelId, int stars) {
    LevelSaveData& level = GetOrCreateLevel(levelId);
    level.winCount = SaturatingAdd(level.winCount, 1);
    if (stars > level.acquiredStars) {
        // Exactly the newly won stars become unclaimed, even if earlier ones were not claimed.
        level.claimedStars = level.acquiredStars;
        level.acquiredStars = stars;
    }
    MakeDirty();
}

void WorldMapSaveData::MarkLevelAsFailed(const LevelId& levelId) {
    int& losses = GetOrCreateLevel(levelId).looseCount;
    losses = SaturatingAdd(losses, 1);
    MakeDirty();
}

void WorldMapSaveData::MarkStarsAsClaimed(int islandIdx) {
    // Unlike the other island writers, this one ignores an index outside the list instead of
    // growing it.
    if (islandIdx < 0 || islandIdx >= static_cast<int>(islands.size())) return;
    bool changed = false;
    for (LevelSaveData& level : islands[static_cast<std::size_t>(islandIdx)].levels) {
        if (level.claimedStars != level.acquiredStars) {
            level.claimedStars = level.acquiredStars;
            changed = true;
        }
    }
    if (changed) MakeDirty();
}

void WorldMapSaveData::StoreLastPlayedLevel(const LevelId& levelId) {
    lastPlayedLevelId = levelId;
    // Only ever moves forward, so replaying an earlier level changes lastPlayedLevelId alone.
    if (maxPlayedLevelId < levelId) maxPlayedLevelId = levelId;
    MakeDirty();
}

void WorldMapSaveData::StoreLastPlayedLevel(const WorldConfig& world, const LevelConfig& levelConfig) {
    if (std::optional<LevelId> levelId = world.FindLevelIdForLevel(&levelConfig)) StoreLastPlayedLevel(*levelId);
}

engine::Ref<IslandConfig> WorldMapSaveData::GetNextIslandToUnlock(const WorldConfig& worldConfig) const {
    if (worldConfig.islands.empty()) return nullptr;
    // Relies on the empty check above, since 0 - 1 would wrap around in an unsigned type.
    const std::size_t last = worldConfig.islands.size() - 1;
    // With 3 configured islands, 1 stored island gives index 1, while 3 or more stored ones stay
    // at the last index, 2.
    return worldConfig.islands[std::min(islands.size(), last)];
}

void WorldMapSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
