#pragma once
#include <vector>

#include "engine/assets/Fields.h"
#include "save/UnlockableSaveData.h"

namespace fern {

class UnlockableConfig;

/// The unlocked unlockables; presence in the list means unlocked.
struct UnlockablesSaveData {
    std::vector<UnlockableSaveData> unlocks;

    FERN_FIELDS(UnlockablesSaveData, unlocks)

    UnlockableSaveData* FindUnlock(const UnlockableConfig& unlockConfig);
    const UnlockableSaveData* FindUnlock(const UnlockableConfig& unlockConfig) const;
    bool HasUnlocked(const UnlockableConfig& unlockConfig) const;
    bool HasClaimed(const UnlockableConfig& unlockConfig) const;
    bool CanClaim(const UnlockableConfig& unlockConfig) const;
    /// False when already unlocked; else appends an unclaimed entry and announces.
    bool Unlock(const UnlockableConfig& unlockableConfig);
    /// False when not unlocked or already claimed; else claims and announces.
    bool Claim(const UnlockableConfig& unlockableConfig);

    void MakeDirty() const;
};

} // namespace fern
