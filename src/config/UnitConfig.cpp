/*
 * Checks authored unit data for mistakes and looks up a unit's upgrade stats. UnitConfig::Validate
 * drives the checks: it tests its own fields, then hands the attacks, spawn lists, stats and
 * sounds to helpers along with the field path to put in front of each message. No check returns
 * early, so one pass can report several mistakes in the same unit.
 */
#include "config/UnitConfig.h"

#include "config/DropTableConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(UnitConfig)
FERN_ASSET_IMPL(BuildingConfig)
FERN_ASSET_IMPL(NeanderUnitConfig)
FERN_ASSET_IMPL(NeanderHealerUnitConfig)

namespace {

// Builds the path of one list element, counted from 0: "unitSpawns" and 2 give "unitSpawns[2]".
std::string Indexed(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Looks only for null entries. An empty list passes here, because whether a list may be empty
// depends on a flag that the callers test.
void ValidateUnitList(engine::AssetValidation& validation, const std::vector<engine::Ref<UnitConfig>>& units,
                      const std::string& path) {
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!units[i]) validation.Error(Indexed(path, i), "empty entry");
}

} // namespace

void AttackConfig::Validate(engine::AssetValidation& validation, const std::string& path) const {
    if (range < 0) validation.Error(path + ".range", "must not be negative");
    if (areaRadius < 0) validation.Error(path + ".areaRadius", "must not be negative");
    // The count matters only for cluster shots, so an ordinary attack may carry 0 here without an
    // error. The freeze duration below depends on its flag in the same way.
    if (isClusterShot && clusterProjectileCount < 1)
        validation.Error(path + ".clusterProjectileCount", "a cluster shot needs at least 1 projectile");
    if (clusterRandomSpray < 0) validation.Error(path + ".clusterRandomSpray", "must not be negative");
    if (hasFreezeEffect && freezeDuration <= 0.f)
        validation.Error(path + ".freezeDuration", "a freezing attack needs a duration above 0");
    if (attackCooldown < 0.f) validation.Error(path + ".attackCooldown", "must not be negative");
    if (isSpawningUnitsOnAttack && unitSpawnsOnAttack.empty())
        validation.Error(path + ".unitSpawnsOnAttack", "isSpawningUnitsOnAttack is set, but the list is empty");
    // Entries are checked even when the spawn flag is off.
    ValidateUnitList(validation, unitSpawnsOnAttack, path + ".unitSpawnsOnAttack");
    if (unitSpawnLevel < 1) validation.Error(path + ".unitSpawnLevel", "must be at least 1");
    windUpSound.Validate(validation, path + ".windUpSound");
    releaseSound.Validate(validation, path + ".releaseSound");
    hitSound.Validate(validation, path + ".hitSound");
}

engine::Ref<StatConfig> UnitConfig::FindStatConfig(StatConfig::Stat stat) const {
    // Null entries are skipped, since this may run on a list that ValidateStats would reject. If
    // two entries share a kind, the later one is never returned.
    for (const auto& statConfig : upgrade.stats)
        if (statConfig && statConfig->stat == stat) return statConfig;
    return nullptr;
}

void UnitConfig::ValidateStats(engine::AssetValidation& validation, const std::vector<engine::Ref<StatConfig>>& stats,
                               const std::string& path) const {
    for (std::size_t i = 0; i < stats.size(); ++i) {
        // The null test must come first, because the other branch dereferences the entry.
        if (!stats[i]) {
            validation.Error(Indexed(path, i), "empty entry");
        } else if (stats[i]->stat == StatConfig::Stat::Magic && !StatConfig::HasMagicValue(*this)) {
            validation.Error(Indexed(path, i), "stat '" + stats[i]->name +
                                                   "' is of kind Magic, but this unit has no magic value (only "
                                                   "heroes and dino healers have one)");
        }
    }
}

void UnitConfig::Validate(engine::AssetValidation& validation) const {
    // An invincible unit may have 0 health.
    if (health.maxHealth < 1 && !health.isInvincible) validation.Error("health.maxHealth", "must be at least 1");
    if (health.hasRegeneration && health.regenerationTickTime <= 0.f)
        validation.Error("health.regenerationTickTime", "a regenerating unit needs a tick time above 0");
    attack.Validate(validation, "attack");
    // Values of an unused special attack are not checked, so leftovers there raise no error.
    if (hasSpecialAttack) {
        if (specialAttackEveryNAttacks < 1) validation.Error("specialAttackEveryNAttacks", "must be at least 1");
        specialAttack.Validate(validation, "specialAttack");
    }
    if (movement.minimumEnemyDistance < 0) validation.Error("movement.minimumEnemyDistance", "must not be negative");
    if (isSpawningUnitsOnDeath && unitSpawns.empty())
        validation.Error("unitSpawns", "isSpawningUnitsOnDeath is set, but the list is empty");
    ValidateUnitList(validation, unitSpawns, "unitSpawns");
    ValidateStats(validation, upgrade.stats, "upgrade.stats");
    appearSound.Validate(validation, "appearSound");
    deathSound.Validate(validation, "deathSound");
    beingHitSoundOverride.Validate(validation, "beingHitSoundOverride");
    // The other shape is required only when a trigger is set and the result is ChangeUnit; a
    // TriggerDeath shift passes without one.
    if (shapeShifter.trigger != ShapeShiftingTrigger::None &&
        shapeShifter.result == ShapeShiftingResult::ChangeUnit && !shapeShifter.otherShape)
        validation.Error("shapeShifter.otherShape", "a ChangeUnit shape shift needs the other shape");
}

} // namespace fern
