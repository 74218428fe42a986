#pragma once
#include "config/UnitConfig.h"

namespace fern {

struct HeroSaveData;

/// The hero: a melee attack (`attack`), a ranged attack, sleeping and second winds.
class HeroUnitConfig : public UnitConfig {
public:
    AttackConfig heroRangedAttack;
    /// Seconds the hero sleeps before it respawns.
    int respawnCoolDown = 0;
    float secondWindCooldown = 10.f;
    float secondWindInvincibilityDuration = 1.f;
    engine::Ref<SfxConfig> healingSleepSound;
    engine::Ref<SfxConfig> respawnSound;
    engine::Ref<SfxConfig> runningSound;

    FERN_ASSET(HeroUnitConfig, UnitConfig, heroRangedAttack, respawnCoolDown, secondWindCooldown,
               secondWindInvincibilityDuration, healingSleepSound, respawnSound, runningSound)

    /// The hero's level of a stat's kind: Attack the melee level, Health the health level, Magic
    /// the ranged level; SpawnLevel (which patches nothing on a unit) level 1.
    static int LevelForStat(const HeroSaveData& heroSaveData, StatConfig::Stat stat);

    /// A working copy with each upgrade stat patched to the hero record's level of its kind,
    /// computed from the authored hero config.
    engine::Ref<HeroUnitConfig> PatchInLevelUpgrades(const HeroSaveData& heroSaveData) const;

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
