/*
 * Starts the offer period of the starter pack, the legendary pack or both when the unlocked item
 * is the feature unlock their config names.
 */
#include "metagame/StarterPackRules.h"

#include "config/RootConfig.h"
#include "config/StarterPackConfig.h"
#include "config/UnlockableConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

// Originals are compared by address, so equal contents alone do not match; a missing pack or
// feature gives false.
bool IsFeatureOf(const StarterPackConfig* pack, const UnlockableConfig& unlockable) {
    return pack && pack->featureUnlock && &unlockable.Original() == &pack->featureUnlock->Original();
}

} // namespace

void StarterPackRules::OnUnlocked(const UnlockableConfig& unlockable, MetagameContext& context) {
    if (IsFeatureOf(context.rootConfig.starterPack.get(), unlockable))
        context.playerSaveData.starterPack.UnlockPack(context.timeService);
    if (IsFeatureOf(context.rootConfig.legendaryPack.get(), unlockable))
        context.playerSaveData.legendaryPack.UnlockPack(context.timeService);
}

} // namespace fern
