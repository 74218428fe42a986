#include "config/StatConfig.h"

#include <algorithm>
#include <cmath>

#include "common/utils/TollekIntExtensions.h"
#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/ShotConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"

namespace fern {

FERN_ASSET_IMPL(StatConfig)
FERN_ASSET_IMPL(UpgradeStatConfig)

std::string StatConfig::UiName() const { return LocalizedStringLookup::WithFallback(uiNameLocalized, uiName); }

// Level 1 uses no bonus. With three entries, level 3 uses two, level 9 uses all three and level 0
// uses none, which keeps the loops in GetValue inside the table.
int StatConfig::UsedBonusCount(int level) const {
    return std::clamp(level - 1, 0, static_cast<int>(levelBoni.size()));
}

// These casts must stay in step with the Magic cases of GetBaseValue and PatchUnitConfig; a new
// kind of unit with a magic value has to be added to all three.
bool StatConfig::HasMagicValue(const UnitConfig& unitConfig) {
    return dynamic_cast<const HeroUnitConfig*>(&unitConfig) || dynamic_cast<const DinoHealerUnitConfig*>(&unitConfig);
}

int StatConfig::GetBaseValue(const UnitConfig& unitConfig) const {
    switch (stat) {
    case Stat::Attack: return unitConfig.attack.damage;
    case Stat::Health: return unitConfig.health.maxHealth;
    case Stat::Magic:
        if (auto hero = dynamic_cast<const HeroUnitConfig*>(&unitConfig)) return hero->heroRangedAttack.damage;
        if (auto healer = dynamic_cast<const DinoHealerUnitConfig*>(&unitConfig)) return healer->healer.healPercent;
        return 0;
    case Stat::SpawnLevel: return 0;
    }
    return 0;
}

int StatConfig::GetBaseValue(const ShotConfig& shotConfig) const {
    switch (stat) {
    case Stat::Attack: return shotConfig.attack.damage;
    case Stat::SpawnLevel: return shotConfig.attack.unitSpawnLevel;
    default: return 0;
    }
}

int StatConfig::GetValue(int level, const UnitConfig& unitConfig) const {
    int value = GetBaseValue(unitConfig);
    int used = UsedBonusCount(level);
    for (int i = 0; i < used; ++i) {
        int bonus = levelBoni[static_cast<std::size_t>(i)];
        if (!isPercentage) {
            value += bonus;
        } else {
            // Compounding on the value reached so far; every level-up must show at least +1.
            int increase = TollekIntExtensions::Scale(value, static_cast<float>(bonus) / 100.f);
            // With value 3 and two bonuses of 10%, each increase rounds to 0 and is raised to 1,
            // giving 4 and then 5. An entry of 0 also adds 1.
            value += std::max(increase, 1);
        }
    }
    return value;
}

int StatConfig::GetValue(int level, const ShotConfig& shotConfig) const {
    int base = GetBaseValue(shotConfig);
    int used = UsedBonusCount(level);
    if (!isPercentage) {
        int value = base;
        for (int i = 0; i < used; ++i) value += levelBoni[static_cast<std::size_t>(i)];
        return value;
    }
    // One product, rounded once: shots have no minimum step per level.
    float factor = 1.f;
    // Base 3 with two bonuses of 10% gives a factor of about 1.21, so 3.63 is rounded to 4.
    // Rounding after each level would have stayed at 3.
    for (int i = 0; i < used; ++i) factor *= 1.f + static_cast<float>(levelBoni[static_cast<std::size_t>(i)]) / 100.f;
    return TollekIntExtensions::Scale(base, factor);
}

// Zero at the maximum level, since both calls then use the whole table.
int StatConfig::GetBonus(int level, const UnitConfig& unitConfig) const {
    return GetValue(level + 1, unitConfig) - GetValue(level, unitConfig);
}

int StatConfig::GetBonus(int level, const ShotConfig& shotConfig) const {
    return GetValue(level + 1, shotConfig) - GetValue(level, shotConfig);
}

// Reading from the base lets a unit be patched again for another level without stacking bonuses,
// as long as the base stays unpatched. Two stats of the same kind don't add up: the later one
// overwrites the earlier.
void StatConfig::PatchUnitConfig(const UnitConfig& baseUnitConfig, UnitConfig& patchedUnitConfig, int level) const {
    switch (stat) {
    case Stat::Attack: patchedUnitConfig.attack.damage = GetValue(level, baseUnitConfig); break;
    case Stat::Health: patchedUnitConfig.health.maxHealth = GetValue(level, baseUnitConfig); break;
    case Stat::Magic:
        if (auto hero = dynamic_cast<HeroUnitConfig*>(&patchedUnitConfig))
            hero->heroRangedAttack.damage = GetValue(level, baseUnitConfig);
        else if (auto healer = dynamic_cast<DinoHealerUnitConfig*>(&patchedUnitConfig))
            healer->healer.healPercent = GetValue(level, baseUnitConfig);
        else
            throw engine::GameError("Magic stat '" + name + "' cannot patch '" + patchedUnitConfig.name +
                                    "': only heroes and dino healers have a magic value");
        break;
    case Stat::SpawnLevel: break;
    }
}

// Patching the same shot twice applies the bonuses twice, so start from a fresh copy for each
// level, as ShotConfig::PatchInLevelUpgrades does.
void StatConfig::PatchShotConfig(ShotConfig& shotConfig, int level) const {
    switch (stat) {
    case Stat::Attack: shotConfig.attack.damage = GetValue(level, shotConfig); break;
    case Stat::SpawnLevel: shotConfig.attack.unitSpawnLevel = GetValue(level, shotConfig); break;
    default: break;
    }
}

} // namespace fern
