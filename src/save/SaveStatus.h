#pragma once
#include <string>

namespace fern {

/// Whether the player's progress reaches the disk, for whoever has to tell the player: a failed
/// save keeps the record in memory and the next announced change tries again.
struct SaveStatus {
    /// The last save failed, so the stored save is behind the game.
    bool isFailing = false;
    /// Saves that failed since the record got its store.
    int failedSaves = 0;
    /// Why the last failed save failed (the store's message); kept after a later success.
    std::string lastProblem;
};

} // namespace fern
