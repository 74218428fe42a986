#include "save/SpellsSaveData.h"

#include "config/RewardPackConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/Log.h"
#include "save/Saturating.h"
#include "save/Announce.h"
#include "save/CardRules.h"

namespace fern {

SpellSaveData* SpellsSaveData::FindSpellByName(const std::string& name) { return save_detail::FindByName(spells, name); }

const SpellSaveData* SpellsSaveData::FindSpellByName(const std::string& name) const {
    return const_cast<SpellsSaveData*>(this)->FindSpellByName(name);
}

SpellSaveData& SpellsSaveData::CreateSpell(const SpellConfig& config) {
    spells.emplace_back(config.name);
    // The reference points into the vector and is valid only until the next record is appended.
    return spells.back();
}

SpellSaveData& SpellsSaveData::GetOrCreateSpell(const SpellConfig& config) {
    if (SpellSaveData* found = FindSpellByName(config.name)) return *found;
    return CreateSpell(config);
}

void SpellsSaveData::UnlockSpell(const SpellConfig& spellConfig) {
    GetOrCreateSpell(spellConfig).isUnlocked = true;
    MakeDirty();
}

bool SpellsSaveData::IsUnlocked(const SpellConfig& spellConfig) const {
    const SpellSaveData* spell = FindSpellByName(spellConfig.name);
    // A spell without a record counts as locked.
    return spell && spell->isUnlocked;
}

void SpellsSaveData::ClaimSpell(const SpellConfig& spellConfig) {
    if (SpellSaveData* spell = FindSpellByName(spellConfig.name)) {
        spell->isClaimed = true;
        MakeDirty();
    }
}

int SpellsSaveData::GetBoosterCount(const SpellConfig& spellConfig) const {
    const SpellSaveData* spell = FindSpellByName(spellConfig.name);
    return spell ? spell->boosterCount : 0;
}

void SpellsSaveData::AddBooster(const SpellConfig& spellConfig, int count) {
    if (SpellSaveData* spell = FindSpellByName(spellConfig.name)) {
        spell->boosterCount = SaturatingAdd(spell->boosterCount, count);
        MakeDirty();
    }
}

void SpellsSaveData::SpendBooster(const SpellConfig& spellConfig) {
    SpellSaveData* spell = FindSpellByName(spellConfig.name);
    if (!spell) return;
    if (spell->boosterCount < 1) {
        engine::Log::Warning("No " + spellConfig.name + " booster left to spend; the stock stays at " +
                             std::to_string(spell->boosterCount));
        return;
    }
    --spell->boosterCount;
    MakeDirty();
}

void SpellsSaveData::ApplyRewardPack(const RewardPackConfig& rewardPack) {
    const auto* boosterPack = dynamic_cast<const SpellBoosterPackConfig*>(&rewardPack);
    if (!boosterPack || !boosterPack->spell) return;
    // Unlocking must come first because the next two calls do nothing without a record. For a new
    // spell and a pack of 3, it appends a record with 0 boosters, which is then claimed and raised
    // to 3.
    UnlockSpell(*boosterPack->spell);
    ClaimSpell(*boosterPack->spell);
    AddBooster(*boosterPack->spell, boosterPack->amount);
}

int SpellsSaveData::CountAvailableBoosters() const {
    int count = 0;
    // Counts the boosters of locked and unclaimed spells too; records with 2 and 3 give 5.
    for (const SpellSaveData& spell : spells) count += spell.boosterCount;
    return count;
}

void SpellsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
