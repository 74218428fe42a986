/*
 * Tracks each unlockable through three states: absent from the list is locked, present with
 * wasClaimed false is claimable, present with it true is claimed. All queries and both transitions
 * go through FindUnlock, and a transition announces only when it changes something.
 */
#include "save/UnlockablesSaveData.h"

#include "config/UnlockableConfig.h"
#include "save/Announce.h"
#include "save/CardRules.h"

namespace fern {

UnlockableSaveData* UnlockablesSaveData::FindUnlock(const UnlockableConfig& unlockConfig) {
    return save_detail::FindByName(unlocks, unlockConfig.name);
}

const UnlockableSaveData* UnlockablesSaveData::FindUnlock(const UnlockableConfig& unlockConfig) const {
    // Shares one search between both overloads. The cast is used just for the lookup, and the
    // result leaves as a pointer to const.
    return const_cast<UnlockablesSaveData*>(this)->FindUnlock(unlockConfig);
}

bool UnlockablesSaveData::HasUnlocked(const UnlockableConfig& unlockConfig) const {
    return FindUnlock(unlockConfig) != nullptr;
}

bool UnlockablesSaveData::HasClaimed(const UnlockableConfig& unlockConfig) const {
    const UnlockableSaveData* unlock = FindUnlock(unlockConfig);
    return unlock && unlock->wasClaimed;
}

bool UnlockablesSaveData::CanClaim(const UnlockableConfig& unlockConfig) const {
    const UnlockableSaveData* unlock = FindUnlock(unlockConfig);
    return unlock && !unlock->wasClaimed;
}

bool UnlockablesSaveData::Unlock(const UnlockableConfig& unlockableConfig) {
    // Keeps one entry per name; a second unlock neither duplicates the entry nor resets its
    // claimed flag.
    if (FindUnlock(unlockableConfig)) return false;
    UnlockableSaveData unlock;
    unlock.name = unlockableConfig.name;
    unlocks.push_back(unlock);
    MakeDirty();
    return true;
}

bool UnlockablesSaveData::Claim(const UnlockableConfig& unlockableConfig) {
    UnlockableSaveData* unlock = FindUnlock(unlockableConfig);
    if (!unlock || unlock->wasClaimed) return false;
    unlock->wasClaimed = true;
    MakeDirty();
    return true;
}

void UnlockablesSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
