#pragma once
#include <vector>

#include "config/LevelId.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Asset.h"
#include "save/IslandSaveData.h"

namespace fern {

class WorldConfig;
class LevelConfig;
class IslandConfig;

/// World-map progress: index i of `islands` is island i of the world config; grows on demand.
/// References returned by the get-or-create operations stay valid until the next append.
struct WorldMapSaveData {
    LevelId lastPlayedLevelId;
    /// Highest level ever started, by LevelId order.
    LevelId maxPlayedLevelId;
    std::vector<IslandSaveData> islands;

    FERN_FIELDS(WorldMapSaveData, lastPlayedLevelId, maxPlayedLevelId, islands)

    /// A copy of the stored island, or an empty detached one beyond the list.
    IslandSaveData GetIslandSaveData(int islandIdx) const;
    /// Appends empty islands up to the index, announcing once per appended island.
    IslandSaveData& GetOrCreateIslandSaveData(int islandIdx);
    /// Creates the island as above, then empty levels up to the index (levels do not announce).
    LevelSaveData& GetOrCreateLevel(const LevelId& levelId);
    /// Reads without creating: a missing level is an empty record.
    LevelSaveData GetLevelSaveDataById(const LevelId& levelId) const;
    int GetAquiredStarsForLevel(const LevelId& levelId) const;
    int CountAcquiredStars() const;

    /// Announces only when the island was locked before.
    void UnlockIsland(int islandIdx);
    void ClaimIsland(int islandIdx);
    /// Marks an unlocked, unclaimed, not yet purchased island as bought.
    void PurchaseIsland(int islandIdx);

    void MarkLevelAsCompleted(const LevelId& levelId, int stars);
    void MarkLevelAsFailed(const LevelId& levelId);
    /// Announces once when any level of the island had unclaimed stars.
    void MarkStarsAsClaimed(int islandIdx);

    void StoreLastPlayedLevel(const LevelId& levelId);
    /// Nothing when the level is not in the world.
    void StoreLastPlayedLevel(const WorldConfig& world, const LevelConfig& levelConfig);
    /// The island config at min(stored islands, configured islands - 1); null for an empty world.
    engine::Ref<IslandConfig> GetNextIslandToUnlock(const WorldConfig& worldConfig) const;

    void MakeDirty() const;
};

} // namespace fern
