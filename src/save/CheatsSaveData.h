#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// Debug switches.
struct CheatsSaveData {
    /// Shot cooldown in battle becomes 1 second.
    bool shotSpeedUp = false;
    /// Every dino costs 1 apple.
    bool cheapDinoAppleCost = false;
    /// Dino buy cooldown becomes 1 second.
    bool dinoSpeedUp = false;
    /// The result screen skips the star-chest presentation; overwritten at every metagame start
    /// with the build's cheat switch.
    bool skipStarChestAnimations = false;
    /// Local notifications use the fast test timing.
    bool fastMobileNotifications = false;
    /// Tutorials run again when a level is replayed.
    bool repeatTutorials = false;

    FERN_FIELDS(CheatsSaveData, shotSpeedUp, cheapDinoAppleCost, dinoSpeedUp,
                skipStarChestAnimations, fastMobileNotifications, repeatTutorials)

    void MakeDirty() const;
};

} // namespace fern
