#pragma once
#include <vector>

#include "engine/assets/Fields.h"
#include "save/LevelSaveData.h"

namespace fern {

/// One island's state; index j of `levels` is level j of the island config. Grows on demand.
struct IslandSaveData {
    bool isUnlocked = false;
    /// The player has seen the island open on the map.
    bool isClaimed = false;
    /// Opened by buying rather than by stars.
    bool wasPurchased = false;
    std::vector<LevelSaveData> levels;

    FERN_FIELDS(IslandSaveData, isUnlocked, isClaimed, wasPurchased, levels)

    /// The stored level, or an empty detached one beyond the list.
    LevelSaveData GetLevel(int levelIdx) const;
    int GetAquiredStarsForLevel(int levelIdx) const;
    int GetClaimedStarsForLevel(int levelIdx) const;
    int CountAcquiredStars() const;
    /// 1 without stars, else the index of the last level with stars + 2 (not capped by the
    /// island's level count; callers cap it).
    int CountUnlockedLevels() const;
};

} // namespace fern
