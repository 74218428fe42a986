/*
 * Owns the list of dino records and routes each operation to the record whose name matches the
 * config asset. Some methods append a missing record through GetOrCreateDino, while others only
 * look it up and do nothing, or answer false or 0, when it is absent. Field edits made here are
 * followed by MakeDirty; card changes and the clearing of all badges go to save_detail helpers,
 * and LevelUp goes to the record itself.
 */
#include "save/DinosSaveData.h"

#include "config/DinoUnitConfig.h"
#include "engine/core/Log.h"
#include "save/Announce.h"
#include "save/CardRules.h"
#include "save/CurrencySaveData.h"

namespace fern {

DinoSaveData* DinosSaveData::FindDinoByName(const std::string& name) { return save_detail::FindByName(dinos, name); }

const DinoSaveData* DinosSaveData::FindDinoByName(const std::string& name) const {
    return const_cast<DinosSaveData*>(this)->FindDinoByName(name);
}

DinoSaveData DinosSaveData::GetDinoByName(const std::string& name) const {
    if (const DinoSaveData* found = FindDinoByName(name)) return *found;
    return DinoSaveData(name);
}

DinoSaveData DinosSaveData::GetDino(const DinoUnitConfig& dinoConfig) const { return GetDinoByName(dinoConfig.name); }

// Does not look for an existing record. Use it only when the name is known to be absent, since
// lookups take the first match and would not reach a second record with the same name.
DinoSaveData& DinosSaveData::CreateDino(const DinoUnitConfig& dinoConfig) {
    dinos.emplace_back(dinoConfig.name);
    return dinos.back();
}

DinoSaveData& DinosSaveData::GetOrCreateDino(const DinoUnitConfig& dinoConfig) {
    if (DinoSaveData* found = FindDinoByName(dinoConfig.name)) return *found;
    return CreateDino(dinoConfig);
}

// Not const: asking about an unknown dino appends a locked record without announcing it, and that
// append can invalidate record pointers the caller already holds.
bool DinosSaveData::IsDinoUnlocked(const DinoUnitConfig& dinoConfig) { return GetOrCreateDino(dinoConfig).isUnlocked; }

void DinosSaveData::UnlockDino(const DinoUnitConfig& dinoConfig) {
    GetOrCreateDino(dinoConfig).isUnlocked = true;
    MakeDirty();
}

void DinosSaveData::ClaimDino(const DinoUnitConfig& dinoConfig) {
    DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    // A locked dino cannot be claimed, so UnlockDino has to come first; otherwise the call returns
    // without announcing.
    if (!dino || !dino->isUnlocked) return;
    dino->isClaimed = true;
    MakeDirty();
}

void DinosSaveData::AddCards(const DinoUnitConfig& dinoConfig, int cards, bool needsClaiming) {
    // A dino without a record gets one here that is still locked, so cards can be collected before
    // the unlock.
    save_detail::AddCards(GetOrCreateDino(dinoConfig), dinoConfig, cards, needsClaiming);
}

void DinosSaveData::ClaimCards(const DinoUnitConfig& dinoConfig, int cardCount) {
    // Looks up instead of creating, because a dino without a record has no unclaimed cards to
    // clear.
    if (DinoSaveData* dino = FindDinoByName(dinoConfig.name)) save_detail::ClaimCards(*dino, cardCount, "dino");
}

void DinosSaveData::SpendCards(const DinoUnitConfig& dinoConfig, int cardCount) {
    save_detail::SpendCards(GetOrCreateDino(dinoConfig), cardCount);
}

void DinosSaveData::AddUpgradeNotification(const DinoUnitConfig& dinoConfig) {
    if (DinoSaveData* dino = FindDinoByName(dinoConfig.name)) {
        dino->hasNewUpgradeNotifcation = true;
        MakeDirty();
    }
}

// Announces whenever the record exists, even if the badge was already off.
void DinosSaveData::ClearUpgradeNotification(const DinoUnitConfig& dinoConfig) {
    if (DinoSaveData* dino = FindDinoByName(dinoConfig.name)) {
        dino->hasNewUpgradeNotifcation = false;
        MakeDirty();
    }
}

bool DinosSaveData::HasUpgradeNotification(const DinoUnitConfig& dinoConfig) const {
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino && dino->hasNewUpgradeNotifcation;
}

void DinosSaveData::ClearAllUpgradeNotifications() { save_detail::ClearAllBadges(dinos); }

// A dino counts once even when both conditions hold, so a badge plus an item to equip adds 1, not
// 2. Clearing the badges may leave the count above 0, because items waiting to be equipped still
// count.
int DinosSaveData::CountUpgradeNotifications() const {
    int count = 0;
    for (const DinoSaveData& dino : dinos)
        if (dino.hasNewUpgradeNotifcation || dino.CanEquipItem()) ++count;
    return count;
}

// Stores the given level as it is rather than adding to it. The equipped level is untouched, so
// for an unlocked dino going from 1 to 2 with level 1 equipped, CanEquipItem turns true.
void DinosSaveData::SetItemLevel(const DinoUnitConfig& dinoConfig, int level) {
    GetOrCreateDino(dinoConfig).aquiredItemLevel = level;
    MakeDirty();
}

void DinosSaveData::EquipItem(const DinoUnitConfig& dinoConfig) {
    DinoSaveData& dino = GetOrCreateDino(dinoConfig);
    // Jumps straight to the acquired level: equipped 1 with acquired 3 becomes 3, after which
    // CanEquipItem is false.
    dino.equippedItemLevel = dino.aquiredItemLevel;
    MakeDirty();
}

bool DinosSaveData::CanEquipItem(const DinoUnitConfig& dinoConfig) const {
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino && dino->CanEquipItem();
}

// The 0 tells a missing record apart from a new one, which starts at 1. A level in training is not
// counted: a dino training from 4 to 5 reports 4.
int DinosSaveData::GetDinoLevel(const DinoUnitConfig& dinoConfig) const {
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino ? dino->LevelWithoutTraining() : 0;
}

bool DinosSaveData::CanUpgrade(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const {
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino && dino->CanUpgrade(dinoConfig, currency);
}

bool DinosSaveData::CanAffordCards(const DinoUnitConfig& dinoConfig) const {
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino && dino->CanAffordCards(dinoConfig);
}

void DinosSaveData::LevelUp(const DinoUnitConfig& dinoConfig) {
    // The record's own LevelUp announces, so no MakeDirty is needed here.
    if (DinoSaveData* dino = FindDinoByName(dinoConfig.name)) dino->LevelUp();
}

void DinosSaveData::UnlockPremiumSkin(const DinoUnitConfig& dinoConfig) {
    if (!dinoConfig.premiumSkin) {
        engine::Log::Error("Cannot unlock premium skin for dino " + dinoConfig.name +
                           ". It has no configuration for a skin.");
        return;
    }
    if (DinoSaveData* dino = FindDinoByName(dinoConfig.name)) {
        dino->isPremiumSkinUnlocked = true;
        MakeDirty();
    }
}

bool DinosSaveData::IsPremiumSkinUnlocked(const DinoUnitConfig& dinoConfig) const {
    // The config outranks the stored flag: a saved unlock reads as false while the config has no
    // skin.
    if (!dinoConfig.premiumSkin) return false;
    const DinoSaveData* dino = FindDinoByName(dinoConfig.name);
    return dino && dino->isPremiumSkinUnlocked;
}

std::vector<DinoSaveData*> DinosSaveData::GetTrainingDinos() {
    std::vector<DinoSaveData*> training;
    // Iterates by reference because the collected addresses must be those of the stored records.
    // Only the presence of timer text is tested, so a record with unreadable text is listed until
    // a read clears it.
    for (DinoSaveData& dino : dinos)
        if (dino.HasTrainingTimerStarted()) training.push_back(&dino);
    return training;
}

void DinosSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
