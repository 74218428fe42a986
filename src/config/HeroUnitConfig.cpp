/*
 * Builds the hero that enters battle from the authored config and the saved levels. Unlike a dino,
 * which has one level for all its stats, the hero picks a level per stat through LevelForStat
 * before patching the working copy.
 */
#include "config/HeroUnitConfig.h"

#include "engine/assets/FieldIO.h"
#include "save/HeroSaveData.h"

namespace fern {

FERN_ASSET_IMPL(HeroUnitConfig)

int HeroUnitConfig::LevelForStat(const HeroSaveData& heroSaveData, StatConfig::Stat stat) {
    switch (stat) {
    case StatConfig::Stat::Attack: return heroSaveData.meleeLevel;
    case StatConfig::Stat::Health: return heroSaveData.healthLevel;
    case StatConfig::Stat::Magic: return heroSaveData.rangedLevel;
    case StatConfig::Stat::SpawnLevel: return 1;
    }
    // Reached only by a value outside the listed kinds; it falls back to level 1.
    return 1;
}

engine::Ref<HeroUnitConfig> HeroUnitConfig::PatchInLevelUpgrades(const HeroSaveData& heroSaveData) const {
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(SharedThis<HeroUnitConfig>());
    // Base values come from the authored config, so only the copy carries upgraded numbers.
    const auto& authored = static_cast<const HeroUnitConfig&>(Original());
    for (const auto& stat : upgrade.stats)
        if (stat) stat->PatchUnitConfig(authored, *copy, LevelForStat(heroSaveData, stat->stat));
    return copy;
}

void HeroUnitConfig::Validate(engine::AssetValidation& validation) const {
    UnitConfig::Validate(validation);
    // The base check does not know this second attack, so it is validated here under its own path.
    heroRangedAttack.Validate(validation, "heroRangedAttack");
    if (respawnCoolDown < 0) validation.Error("respawnCoolDown", "must not be negative");
    if (secondWindCooldown < 0.f) validation.Error("secondWindCooldown", "must not be negative");
}

} // namespace fern
