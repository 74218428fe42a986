#pragma once
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "save/SpellSaveData.h"

namespace fern {

class SpellConfig;
class RewardPackConfig;

/// Every spell record with its booster count, in creation order.
struct SpellsSaveData {
    std::vector<SpellSaveData> spells;

    FERN_FIELDS(SpellsSaveData, spells)

    SpellSaveData* FindSpellByName(const std::string& name);
    const SpellSaveData* FindSpellByName(const std::string& name) const;
    /// Appends a record with 0 boosters; does not announce.
    SpellSaveData& CreateSpell(const SpellConfig& config);
    SpellSaveData& GetOrCreateSpell(const SpellConfig& config);

    void UnlockSpell(const SpellConfig& spellConfig);
    bool IsUnlocked(const SpellConfig& spellConfig) const;
    void ClaimSpell(const SpellConfig& spellConfig);

    int GetBoosterCount(const SpellConfig& spellConfig) const;
    /// A missing record gets nothing.
    void AddBooster(const SpellConfig& spellConfig, int count);
    /// Never below zero: spending from an empty stock is logged and changes nothing.
    void SpendBooster(const SpellConfig& spellConfig);
    /// A spell-booster pack unlocks and claims its spell, then adds its boosters.
    void ApplyRewardPack(const RewardPackConfig& rewardPack);
    int CountAvailableBoosters() const;

    void MakeDirty() const;
};

} // namespace fern
