/*
 * Applies unlocks and claims to the player's records by testing the concrete class of the
 * unlockable. Unlocking only touches the dino, shot and spell records, while claiming first asks
 * the unlockables record for permission and then hands out what the kind holds. IsKnownKind
 * separates kinds that need no work from classes nobody has handled, which are logged as a
 * warning.
 */
#include "metagame/UnlockRules.h"

#include <string>

#include "config/UnlockableConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "metagame/RewardPackRules.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

void LogUnknownKind(const UnlockableConfig& unlockable, const char* step) {
    engine::Log::Warning(std::string("Unlockable ") + unlockable.name + " of unknown kind " + unlockable.TypeName() +
                         ": nothing to do on " + step + ".");
}

} // namespace

bool UnlockRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    auto* claim = dynamic_cast<ClaimUnlockableEvent*>(&event);
    if (!claim) return false;
    // ClaimUnlockable dereferences the pointer at once, so a null one has to be stopped here.
    if (!claim->unlockable) throw engine::GameError("ClaimUnlockableEvent without an unlockable");
    ClaimUnlockable(context, claim->unlockable, claim->source, true);
    return true;
}

// The order matters: a claim is refused while the unlockable is still locked, so the unlock event
// has to go out first.
void UnlockRules::TestUnlock(const engine::Ref<UnlockableConfig>& unlockable) {
    MetagameEvents::Cheat_Unlock(unlockable);
    MetagameEvents::ClaimUnlockable(unlockable, AnalyticsCurrencySource::Cheat);
}

// A new unlockable class must be added here, or unlocking and claiming it will log a warning; if
// it also has an effect, it needs its own branch in ApplyUnlock and ClaimUnlockable.
bool UnlockRules::IsKnownKind(const UnlockableConfig& unlockable) {
    return dynamic_cast<const DinoUnlockConfig*>(&unlockable) || dynamic_cast<const ShotUnlockConfig*>(&unlockable) ||
           dynamic_cast<const SpellUnlockConfig*>(&unlockable) ||
           dynamic_cast<const ChestUnlockConfig*>(&unlockable) ||
           dynamic_cast<const FeatureUnlockConfig*>(&unlockable) ||
           dynamic_cast<const SpecialOfferUnlockConfig*>(&unlockable) ||
           dynamic_cast<const MetagameTutorialUnlockConfig*>(&unlockable);
}

void UnlockRules::ApplyUnlock(MetagameContext& context, const UnlockableConfig& unlockable) {
    PlayerSaveData& save = context.playerSaveData;
    if (auto* dino = dynamic_cast<const DinoUnlockConfig*>(&unlockable)) {
        // A config with no dino set is skipped silently, and the shot and spell branches do the
        // same.
        if (dino->dino) save.dinos.UnlockDino(*dino->dino);
    } else if (auto* shot = dynamic_cast<const ShotUnlockConfig*>(&unlockable)) {
        if (shot->shot) save.shots.UnlockShot(*shot->shot);
    } else if (auto* spell = dynamic_cast<const SpellUnlockConfig*>(&unlockable)) {
        if (spell->spell) save.spells.UnlockSpell(*spell->spell);
    } else if (!IsKnownKind(unlockable)) {
        LogUnknownKind(unlockable, "unlock");
    }
}

void UnlockRules::ClaimUnlockable(MetagameContext& context, const engine::Ref<UnlockableConfig>& unlockable,
                                  AnalyticsCurrencySource source, bool needsClaiming) {
    PlayerSaveData& save = context.playerSaveData;
    // Claim is the gate for everything below: the rewards are handed out only when it succeeds, so
    // a repeated claim cannot add boosters or open the chest again. HasClaimed merely picks the
    // message for a refusal.
    if (!save.unlockables.Claim(*unlockable)) {
        if (save.unlockables.HasClaimed(*unlockable))
            engine::Log::Error("Failed to claim " + unlockable->name + ". It was already claimed previously.");
        else
            engine::Log::Error("Failed to claim " + unlockable->name + ". It wasn't unlocked yet.");
        return;
    }
    if (auto* dino = dynamic_cast<const DinoUnlockConfig*>(unlockable.get())) {
        if (dino->dino) save.dinos.ClaimDino(*dino->dino);
    } else if (auto* shot = dynamic_cast<const ShotUnlockConfig*>(unlockable.get())) {
        if (shot->shot) save.shots.ClaimShot(*shot->shot);
    } else if (auto* spell = dynamic_cast<const SpellUnlockConfig*>(unlockable.get())) {
        if (spell->spell) {
            save.spells.ClaimSpell(*spell->spell);
            save.spells.AddBooster(*spell->spell, spell->boosterGainOnUnlock);
        }
    } else if (auto chest = std::dynamic_pointer_cast<ChestUnlockConfig>(unlockable)) {
        // Only chests use the source and needsClaiming; the chest's own name becomes the item name
        // passed along.
        RewardPackRules::ResolveChest(context, chest, source, chest->name, needsClaiming);
    } else if (!IsKnownKind(*unlockable)) {
        LogUnknownKind(*unlockable, "claim");
    }
}

} // namespace fern
