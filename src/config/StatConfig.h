#pragma once
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class UnitConfig;
class ShotConfig;

/// How one upgradable value grows with its level.
///
/// Levels are one-based: level 1 is the authored value, and entry k of levelBoni is the bonus of
/// the level-up from level k+1 to k+2, so the maximum level is levelBoni.size() + 1. Levels
/// beyond the table use the whole table; levels below 1 give the base value.
class StatConfig : public engine::Asset {
public:
    FERN_NESTED_ENUM(Stat, Attack, Health, Magic, SpawnLevel)

    engine::SpriteRef icon;
    std::string uiName = "Stat?";
    LocalizedString uiNameLocalized;
    Stat stat = Stat::Attack;
    bool isPercentage = false;
    std::vector<int> levelBoni;

    FERN_ASSET(StatConfig, engine::Asset, icon, uiName, uiNameLocalized, stat, isPercentage, levelBoni)

    std::string UiName() const;
    int GetMaxLevel() const { return static_cast<int>(levelBoni.size()) + 1; }

    /// Attack: the attack's damage; Health: the maximum health; Magic: the hero's ranged damage or
    /// a dino healer's heal percent (0 for any other unit); SpawnLevel: 0.
    int GetBaseValue(const UnitConfig& unitConfig) const;
    /// Attack: the attack's damage; SpawnLevel: the attack's unit spawn level; others 0.
    int GetBaseValue(const ShotConfig& shotConfig) const;

    /// Absolute: base plus the bonuses used. Percentage: each bonus p adds p% of the value
    /// reached so far, rounded halves to even, and at least 1 per level-up.
    int GetValue(int level, const UnitConfig& unitConfig) const;
    /// Absolute: base plus the bonuses used. Percentage: base times the product of (1 + p/100),
    /// rounded once (no minimum step).
    int GetValue(int level, const ShotConfig& shotConfig) const;

    /// What the level-up from `level` adds.
    int GetBonus(int level, const UnitConfig& unitConfig) const;
    int GetBonus(int level, const ShotConfig& shotConfig) const;
    int GetMaxValue(const UnitConfig& unitConfig) const { return GetValue(GetMaxLevel(), unitConfig); }
    int GetMaxValue(const ShotConfig& shotConfig) const { return GetValue(GetMaxLevel(), shotConfig); }

    /// Writes the value for `level`, computed from `baseUnitConfig`, into `patchedUnitConfig`.
    /// Throws GameError for a Magic stat on a unit that has no magic value.
    void PatchUnitConfig(const UnitConfig& baseUnitConfig, UnitConfig& patchedUnitConfig, int level) const;
    /// Writes the value for `level`, computed from the shot's current values, into the shot.
    /// Health and Magic change nothing on a shot.
    void PatchShotConfig(ShotConfig& shotConfig, int level) const;

    /// Whether a Magic stat can apply to this unit (heroes and dino healers).
    static bool HasMagicValue(const UnitConfig& unitConfig);

private:
    int UsedBonusCount(int level) const;
};

/// An icon for upgrade screens.
class UpgradeStatConfig : public engine::Asset {
public:
    engine::SpriteRef icon;
    FERN_ASSET(UpgradeStatConfig, engine::Asset, icon)
};

} // namespace fern
