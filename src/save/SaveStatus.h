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

    /// The line a screen shows the player while saving fails; empty while saves succeed.
    std::string PlayerNotice() const {
        if (!isFailing) return {};
        return "Your progress is not being saved (" + lastProblem + "). The game keeps trying.";
    }
};

} // namespace fern
