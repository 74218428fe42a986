#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// Results of one level of one island.
struct LevelSaveData {
    /// Best star result so far, 0 to 3; 0 = never won.
    int acquiredStars = 0;
    /// Stars already counted on the map; the rest of acquiredStars shows as newly won.
    int claimedStars = 0;
    int looseCount = 0;
    int winCount = 0;

    FERN_FIELDS(LevelSaveData, acquiredStars, claimedStars, looseCount, winCount)
};

} // namespace fern
