/*
 * Answers star and unlock questions from the stored levels without growing the list.
 */
#include "save/IslandSaveData.h"

namespace fern {

LevelSaveData IslandSaveData::GetLevel(int levelIdx) const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (levelIdx >= 0 && levelIdx < static_cast<int>(levels.size())) return levels[static_cast<std::size_t>(levelIdx)];
    return {};
}

int IslandSaveData::GetAquiredStarsForLevel(int levelIdx) const { return GetLevel(levelIdx).acquiredStars; }

int IslandSaveData::GetClaimedStarsForLevel(int levelIdx) const { return GetLevel(levelIdx).claimedStars; }

int IslandSaveData::CountAcquiredStars() const {
    int stars = 0;
    for (const LevelSaveData& level : levels) stars += level.acquiredStars;
    return stars;
}

// Stars {3, 0, 1} give lastWon 2 and a result of 4, one past the three stored levels.
int IslandSaveData::CountUnlockedLevels() const {
    int lastWon = -1;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<std::size_t>(i)].acquiredStars > 0) lastWon = i;
    // The level after the last won one is open; gaps before it do not matter.
    return lastWon < 0 ? 1 : lastWon + 2;
}

} // namespace fern
