#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/AudioConfig.h"
#include "config/DropTableConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/PatchableConfig.h"
#include "config/StatConfig.h"
#include "common/utils/Anchor.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Vector.h"

namespace fern {

class UnitConfig;

/// Side of a unit.
FERN_ENUM(Faction, Dinos, Neander)

/// What makes a unit change its shape.
FERN_ENUM(ShapeShiftingTrigger, None, Death, ReachingTheEgg, PassingTheFront, ApproachingTheFront, AnimationEvent)
/// What a shape shift does.
FERN_ENUM(ShapeShiftingResult, TriggerDeath, ChangeUnit)
/// Rarity of a dino's or shot's cards.
FERN_ENUM(CardRarity, Common, Uncommon, Rare)

/// How a unit moves and what the targeting rules make of it.
struct MovementConfig {
    FERN_NESTED_ENUM(Lane, Medium, High, Low)

    /// World units per second, times the animation speed; dinos go towards +x, Neanders towards -x.
    float runSpeed = 0.f;
    /// Never moves; counts as a structure.
    bool isStatic = false;
    /// Blocks the hero and is the hero's fallback target.
    bool isObstacle = false;
    bool hasStealth = false;
    bool isFlying = false;
    /// Waits while an enemy is within minimumEnemyDistance.
    bool isCautious = false;
    int minimumEnemyDistance = 0;
    Lane lane = Lane::Medium;

    FERN_FIELDS(MovementConfig, runSpeed, isStatic, isObstacle, hasStealth, isFlying, isCautious, minimumEnemyDistance,
                lane)
};

struct HealthConfig {
    /// Starting and maximum hit points; patched by the Health stat.
    int maxHealth = 100;
    bool hasRegeneration = false;
    /// Hit points healed per tick.
    int regeneration = 0;
    float regenerationTickTime = 1.f;
    /// Attacks multiply their damage by their fireDamageMultiplier against this unit.
    bool hasWoodenArmor = false;
    /// Takes no damage; side effects of attacks still apply.
    bool isInvincible = false;
    bool isFearless = false;

    FERN_FIELDS(HealthConfig, maxHealth, hasRegeneration, regeneration, regenerationTickTime, hasWoodenArmor,
                isInvincible, isFearless)
};

/// One attack: damage, reach, projectiles, area, effects, target filters and sounds.
struct AttackConfig {
    FERN_NESTED_ENUM(TargetPriority, Closest, Weakest)

    /// Patched by the Attack stat.
    int damage = 0;
    int range = 0;
    /// A charger's charge damage is spent on the first unit it runs into.
    bool isSingleCharge = false;
    bool isRanged = false;
    Anchor aimAt = Anchor::Center;
    float aimOffsetX = 0.f;
    int projectileSpeed = 0;
    bool isClusterShot = false;
    int clusterProjectileCount = 1;
    engine::Vector2 clusterProjectileOffset{100.f, 20.f};
    /// Radius of each cluster projectile's random deviation; also the delay between them
    /// (spray / 10000 seconds).
    int clusterRandomSpray = 0;
    bool isAreaDamage = false;
    /// Half width of the damaged interval around the impact point.
    int areaRadius = 0;
    float areaOffset = 0.f;
    bool doesAreaDamageIgnoreFlying = false;
    /// Passes through units and bursts only at the floor.
    bool isGrenadeLike = false;
    bool hasFreezeEffect = false;
    float freezeDuration = 0.f;
    bool hasStaggerEffect = false;
    bool hasFearEffect = false;
    bool isAntiStealth = false;
    bool isAntiAir = false;
    bool isAntiAirOnly = false;
    bool isAntiStructureOnly = false;
    TargetPriority targetPriority = TargetPriority::Closest;
    /// Camera shake on hit: 0 none, 1 small, 2 or more big.
    int shakeStrength = 0;
    bool doesIgnoreStructures = false;
    float structureDamageMultiplier = 1.f;
    float fireDamageMultiplier = 1.f;
    float attackCooldown = 0.f;
    /// The unit also performs this attack when it dies.
    bool isSelfDestructAttack = false;
    bool isPacifist = false;
    bool isSpawningUnitsOnAttack = false;
    std::vector<engine::Ref<UnitConfig>> unitSpawnsOnAttack;
    /// Level with which spawned dinos are patched; patched by the SpawnLevel stat.
    int unitSpawnLevel = 1;
    AudioConfig windUpSound;
    AudioConfig releaseSound;
    AudioConfig hitSound;

    FERN_FIELDS(AttackConfig, damage, range, isSingleCharge, isRanged, aimAt, aimOffsetX, projectileSpeed,
                isClusterShot, clusterProjectileCount, clusterProjectileOffset, clusterRandomSpray, isAreaDamage,
                areaRadius, areaOffset, doesAreaDamageIgnoreFlying, isGrenadeLike, hasFreezeEffect, freezeDuration,
                hasStaggerEffect, hasFearEffect, isAntiStealth, isAntiAir, isAntiAirOnly, isAntiStructureOnly,
                targetPriority, shakeStrength, doesIgnoreStructures, structureDamageMultiplier, fireDamageMultiplier,
                attackCooldown, isSelfDestructAttack, isPacifist, isSpawningUnitsOnAttack, unitSpawnsOnAttack,
                unitSpawnLevel, windUpSound, releaseSound, hitSound)

    /// Reports authoring mistakes under `path` ("attack", "specialAttack", ...).
    void Validate(engine::AssetValidation& validation, const std::string& path) const;
};

/// When and into what a unit changes its shape.
struct ShapeShifterConfig {
    ShapeShiftingTrigger trigger = ShapeShiftingTrigger::None;
    /// Threshold of the distance triggers.
    int distance = 0;
    ShapeShiftingResult result = ShapeShiftingResult::TriggerDeath;
    /// The unit that replaces this one for ChangeUnit.
    engine::Ref<UnitConfig> otherShape;
    /// The new shape gets the player's levels and item of this unit's authored dino config.
    bool transferLevelsAndItems = false;

    FERN_FIELDS(ShapeShifterConfig, trigger, distance, result, otherShape, transferLevelsAndItems)
};

/// Upgrade stats and the cost table of a unit or shot.
struct UpgradeConfig {
    std::vector<engine::Ref<StatConfig>> stats;
    engine::Ref<LevelUpgradeCostsConfig> costs;

    FERN_FIELDS(UpgradeConfig, stats, costs)
};

/// What a healer unit heals and how it keeps its distance.
struct HealerConfig {
    /// Heal amount in percent of the patient's maximum health.
    int healPercent = 100;
    float healReach = 500.f;
    /// The healer stays at least this far behind its own front.
    float minimumFrontDistance = 400.f;
    float castCooldown = 0.f;

    FERN_FIELDS(HealerConfig, healPercent, healReach, minimumFrontDistance, castCooldown)
};

/// Every combatant of the battle: dinos, Neanders, gates and cages, the hero, the egg.
/// Units play on working copies patched with the player's levels; the asset stays as authored.
class UnitConfig : public PatchableConfig {
public:
    Faction faction = Faction::Dinos;
    engine::SpriteRef icon;
    /// "template" in asset files (a C++ keyword here).
    engine::TemplateRef template_;
    HealthConfig health;
    AttackConfig attack;
    bool hasSpecialAttack = false;
    /// The special attack replaces the 1st, (N+1)-th, (2N+1)-th ... attack.
    int specialAttackEveryNAttacks = 1;
    AttackConfig specialAttack;
    MovementConfig movement;
    /// When above 0 the spawned unit is scaled so that its collider is this tall.
    int height = 0;
    /// Own drop table; replaces the level's for this victim.
    engine::Ref<DropTableConfig> dropOverride;
    bool isSpawningUnitsOnDeath = false;
    /// Released units appear at this unit's position plus spawnOffset instead of scattered nearby.
    bool spawnInOrigin = false;
    engine::Vector2 spawnOffset;
    std::vector<engine::Ref<UnitConfig>> unitSpawns;
    UpgradeConfig upgrade;
    AudioConfig appearSound;
    AudioConfig deathSound;
    /// Played instead of the attacker's hit sound when its type is not Muted.
    AudioConfig beingHitSoundOverride;
    ShapeShifterConfig shapeShifter;

    FERN_ASSET(UnitConfig, PatchableConfig, faction, icon, template_, health, attack, hasSpecialAttack,
               specialAttackEveryNAttacks, specialAttack, movement, height, dropOverride, isSpawningUnitsOnDeath,
               spawnInOrigin, spawnOffset, unitSpawns, upgrade, appearSound, deathSound, beingHitSoundOverride,
               shapeShifter)

    /// The first entry of upgrade.stats of that kind, or empty.
    engine::Ref<StatConfig> FindStatConfig(StatConfig::Stat stat) const;

    void Validate(engine::AssetValidation& validation) const override;

protected:
    /// Checks a list of upgrade stats for empty entries and for Magic on a unit without a magic value.
    void ValidateStats(engine::AssetValidation& validation, const std::vector<engine::Ref<StatConfig>>& stats,
                       const std::string& path) const;
};

/// Gates, cages and other Neander buildings.
class BuildingConfig : public UnitConfig {
public:
    FERN_ASSET(BuildingConfig, UnitConfig)
};

class NeanderUnitConfig : public UnitConfig {
public:
    FERN_ASSET(NeanderUnitConfig, UnitConfig)
};

class NeanderHealerUnitConfig : public NeanderUnitConfig {
public:
    HealerConfig healer;
    FERN_ASSET(NeanderHealerUnitConfig, NeanderUnitConfig, healer)
};

} // namespace fern
