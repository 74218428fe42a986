#pragma once
// The runtime component of every combatant: dinos, Neanders, gates and cages, the egg and the
// hero. It holds the patched config, hit points and timers, joins and leaves the level driver's
// unit lists, computes and takes damage, regenerates, carries status effects, dies, and turns
// animation events into attacks. Movement and the decision when to attack belong to the state
// behaviours of the unit's animation state machine, which call into this component.
//
// Lifecycle: a pooled object is spawned by a spawn area (not alive) -> JoinGame (alive,
// registered with the driver, full health) -> Die (left the game, death animation) -> faded
// out or shape-shifted and deactivated (back in its pool) -> joined again when reused.
// Stop (level end) and Vanish leave the game without dying. A unit that is not alive takes no
// damage, does not regenerate and is invisible to every query of the driver.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/events/EventListenerComponents.h"
#include "battle/CharacterAnimationEvents.h"
#include "config/UnitConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Bounds.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class Animator;
class Collider2D;
class GameObject;
class SpriteRenderer;
} // namespace fern::engine

namespace fern {

class CameraController;
class DinoUnitConfig;
class GameController;
class HealthBarController;
class RageEffect;
class RageSpellConfig;
class ShootingController;
class SpriteTinter;
class UnitStatusEffect;

class UnitController : public IngameEventListenerComponent {
public:
    /// Which way a unit looks; a unit faces Left while its horizontal scale is not positive.
    enum class Direction { Left = 0, Right = 1 };

    /// What one attack did to one unit.
    struct DamageReport {
        /// The attack's nominal damage.
        int originalDamage = 0;
        float damageMultiplier = 0.f;
        /// Damage actually dealt.
        int scaledDamage = 0;
        /// scaledDamage minus the hit points the target had (>= 0 means it was a kill).
        int overkillDamage = 0;

        static DamageReport NoDamage() { return {}; }
        bool DoesDamage() const { return scaledDamage > 0; }
        bool WasKill() const { return overkillDamage >= 0; }
        /// The part of the attack's nominal damage the target absorbed (chargers spend it).
        int UsedOriginalDamage() const;
    };

    // ---- fields (scene wiring and state) ----

    /// The unit's animation state machine, found on its object at creation.
    engine::Animator* animation = nullptr;
    /// Optional health bar over the unit.
    HealthBarController* healthBar = nullptr;
    /// The patched config the unit runs on.
    engine::Ref<UnitConfig> unitConfig;
    /// The authored asset it was made from (recognises units, e.g. for the tutorial).
    engine::Ref<UnitConfig> originalUnitConfig;
    /// Optional shadow, coloured with the island's shadow colour when joining.
    engine::SpriteRenderer* shadow = nullptr;
    /// Effect shown where a melee hit lands.
    engine::TemplateRef meleeHitFxTemplate;
    /// Effect attached to each unit hit by this unit's melee area attack.
    engine::TemplateRef areaTargetsHitFxTemplate;
    /// The area-target effect is parented to the target and destroyed with it.
    bool attachSpecialFxToTarget = false;
    /// The level driver (a GameController, read through Driver()); set when joining, kept while
    /// the object sits in its pool.
    engine::Handle<engine::Component> gameController;
    int hitPoints = 100;
    /// Seconds before the unit may attack again.
    float cooldownTimer = 0.f;
    /// Seconds since the last regeneration tick.
    float regenerationTimer = 0.f;
    bool wasInView = false;
    /// In the game: registered with the level driver.
    bool isAlive = false;
    /// Box of the ranged target found last; consumed by the next shot.
    std::optional<engine::Bounds> lastKnownRangedTargetBounds;
    /// The melee target found last (a UnitController, read through LastKnownMeleeTarget()).
    engine::Handle<engine::Component> lastKnownMeleeTarget;
    /// Running status effects, advanced every frame.
    std::vector<std::shared_ptr<UnitStatusEffect>> statusEffects;
    /// While set, damaging hits do not stagger the unit.
    bool hasHyperArmor = false;
    bool hasAlreadySpawnedUnitsOnDeath = false;
    /// Effect objects destroyed when the unit dies or stops its effects.
    std::vector<engine::Handle<engine::GameObject>> lifetimeLinkedEffectObjects;

    FERN_COMPONENT(UnitController, IngameEventListenerComponent, healthBar, shadow, meleeHitFxTemplate,
                   areaTargetsHitFxTemplate, attachSpecialFxToTarget)

    UnitController();
    ~UnitController() override;

    // ---- engine callbacks ----

    void Awake() override;
    /// A unit enabled again while it still knows a level driver joins again with animation reset.
    void OnEnable() override;
    /// Unsubscribes, leaves the game and triggers "Stop".
    void OnDisable() override;
    /// The per-frame step: status effects, regeneration, cooldown, the out-of-bounds death.
    /// Subclasses that override it call the base.
    void Update() override;
    /// Resets the animation speed to 1 after all per-frame updates, so each frame's speed is the
    /// product of the factors the status effects applied during that frame.
    void LateUpdate() override;
    /// Units ignore every ingame event.
    void HandleEvent(IngameEvent& ingameEvent) override {}

    // ---- virtual operations ----

    /// Enters play: full health, registered with the driver, collider on, trigger "Start".
    /// Ignored while already alive.
    virtual void JoinGame(GameController& gameController, bool resetAnimation);
    /// FindTarget(attack) finds something.
    virtual bool HasTarget();
    virtual DamageReport ReceiveAttack(const AttackConfig& attack, UnitController* attacker);
    /// Ignored when not alive; dies when no hit points remain.
    virtual void ReceiveDamage(int damage, int extraDamage);
    /// Only while alive: death trigger and sound, leaves the game, announces Neander deaths.
    virtual void Die();
    /// Releases the death spawns (once).
    virtual void HandleSpawnUnits();
    virtual void HandleShiftShapeAnimationEvent();
    /// End of the death animation: shape-shift on death, else fade out and disable.
    virtual void HandleDiedAnimationEvent();
    /// Performs the special attack (when the config has one and the event is special) or the
    /// normal attack: melee damage, or a shot through the unit's ShootingController.
    virtual void HandleAttackAnimationEvent(bool isSpecialAttackEvent);
    /// Moves the unit by velocity (world units, already scaled by frame time).
    virtual void Move(engine::Vector3 velocity);
    /// True for the hero (the hero overrides it).
    virtual bool IsHero() const { return false; }
    /// The hero's shield is up; Neanders attack a shielded hero first (it taunts).
    virtual bool HasShield() const { return false; }

    // ---- state ----

    bool IsAlive() const { return isAlive; }
    bool WasInView() const { return wasInView; }
    bool IsInCooldown() const { return cooldownTimer > 0.f; }
    bool IsDino() const;
    bool IsNeander() const;
    /// movement.isStatic.
    bool IsStructure() const;
    bool IsStealthed() const;
    bool HasDamage() const;
    Faction GetFaction() const;

    // ---- geometry (1D rules: distances compare x only) ----

    /// The unit's 2D collider box (z extent 0); a zero box at the position without collider.
    engine::Bounds Bounds() const;
    engine::Vector2 Left() const;
    engine::Vector2 Right() const;
    engine::Vector2 Center() const;
    /// Bottom middle.
    engine::Vector2 Feet() const;
    /// Top middle.
    engine::Vector2 Top() const;
    /// Midpoint between the middle of the side facing the enemy and the top middle.
    engine::Vector2 MeleeHitPosition() const;
    /// -1 for a Neander, +1 for a dino.
    float AttackDirectionX() const;
    Direction Faces() const;
    /// Mirrors the object and its health bar when the direction changes.
    void Face(Direction direction);
    /// Faces away from the enemy (true) or towards it (false).
    void FaceBackwards(bool isBackwards);
    /// Signed gap measured from this unit's front edge (see the targeting queries).
    float Delta(const UnitController& other) const;
    /// Delta between two horizontal extents, for a unit of the Neander side or not (the
    /// targeting queries measure their own unit once for a scan over all enemies).
    static float DeltaBetween(bool isNeander, float ownLeft, float ownRight, float otherLeft, float otherRight);
    float Distance(const UnitController& other) const;
    /// The horizontal extent overlaps [centre x - radius, centre x + radius]; y is ignored.
    bool OverlapsWithArea(engine::Vector2 areaCenter, float areaRadius) const;
    /// Overlaps the half visible width around the camera's x.
    bool IsInView(const CameraController& camera) const;
    void MarkAsWasInView() { wasInView = true; }
    /// Centre-to-centre gap to the front-most non-stealthed enemy, in the unit's walking
    /// direction; the largest int without driver or enemy.
    int DistanceToFront() const;
    /// Centre-to-centre gap to the egg in the walking direction; the largest int without egg.
    int DistanceToEgg() const;
    /// The driver's out-of-bounds test; false without driver.
    bool HasLeftGameArea() const;

    // ---- targeting ----

    /// The unit this attack would hit now, or nullptr (pacifist, no driver, no valid target).
    UnitController* FindTarget(const AttackConfig& attack);
    /// Cautious and an enemy lies within minimumEnemyDistance.
    bool IsTooCloseToEnemy() const;
    /// No enemy in front at any distance; true without driver.
    bool HasNoMoreEnemiesInFront() const;
    /// Too close to an enemy, or nothing left in front and the unit does not fly.
    bool ShouldWait() const;

    // ---- damage ----

    /// What the attack would do to this unit now (factors for structures and wooden armor).
    DamageReport CalculateDamage(const AttackConfig& attack) const;
    void Kill();
    /// Melee damage: the area in front for area attacks, else the found target.
    /// `fxOverride` replaces the hit effect when not empty.
    void DealMeleeDamage(const AttackConfig& attack, const engine::TemplateRef& fxOverride = {});
    /// Fires at the remembered ranged target (if any) and starts the cooldown.
    void FireRangedWeapon(ShootingController& shooter, const AttackConfig& attack);
    void HealDamage(int heal);
    /// Sizes the health bar by maxHealth, fills it without animation and sets the hit points.
    void SetHealthBar(int hitpoints);
    void InitHealthbar();

    // ---- leaving ----

    /// Leaves the game and triggers "Stop" (level end).
    void Stop();
    /// Leaves the game and disables the unit.
    void Vanish();
    /// Unregisters from the driver, disables the collider, clears isAlive.
    void LeaveGame();
    /// Back to the pool: animation on, tint reset, effects stopped, object deactivated.
    void DisableUnit();
    /// Full health with the collider off (caged dinos, previews).
    void Idle();
    void InitCollider(bool isEnabled);

    // ---- animation ----

    void ModifyAnimationSpeed(float factor);
    void ResetAnimationSpeed();
    float GetAnimationSpeed() const;
    void SetAnimationTrigger(const char* trigger);
    void HandleAnimationEvent(CharacterAnimationEvents::Event eventType);

    // ---- visuals ----

    /// Shows the dino's armor pieces for its level (warns without an armor controller).
    void SetArmorLevel(int level);
    /// Shows the dino's item for its item level (warns without an item controller).
    void SetItemLevel(int level);
    /// Instantiates an effect at `position`; with linkLifeTime it is destroyed with the unit's
    /// effects, with makeChild it is parented to the unit and scaled like it.
    engine::GameObject* AttachFx(const engine::TemplateRef& fxTemplate, engine::Vector3 position, bool linkLifeTime,
                                 bool makeChild);
    void StopAttachedEffect();
    void StopAllEffects();

    // ---- status effects (their rules live with the effect classes) ----

    void Stagger();
    void Freeze(float duration);
    void Flee();
    void HealFx(float maxIntensity);
    void RageFx(const RageSpellConfig& spell);
    RageEffect* FindRageEffect() const;
    void DeathFadeOut();
    /// Advances every running effect by dt over a snapshot, then drops the stopped ones.
    void UpdateStatusEffects(float dt);
    /// Stops the speed effects (slow-down, stagger, speed-up) and keeps the tints (on death).
    void StopSpeedEffects();

    // ---- spawning ----

    /// Changes into shapeShifter.otherShape or dies, by shapeShifter.result.
    void ShapeShift();
    /// Spawns a unit through the driver; with transferLevelsAndItems the new dino gets the
    /// player's levels of this unit's authored dino config.
    UnitController* SpawnUnitInPosition(const engine::Ref<UnitConfig>& spawned, engine::Vector3 position,
                                        std::optional<int> initialDamage, bool transferLevelsAndItems);

    /// The unit's sprite tinter, if it has one (status effects tint through it).
    SpriteTinter* Tinter() const { return tinter; }
    engine::Collider2D* Collider() const { return collider; }
    CharacterAnimationEvents* AnimationEvents() const { return animationEvents; }

    /// The level driver, or nullptr when there is none (or it is gone).
    GameController* Driver() const;
    UnitController* LastKnownMeleeTarget() const;

protected:
    void SubscribeAnimationEvents();
    void UnsubscribeAnimationEvents();

    engine::Collider2D* collider = nullptr;
    CharacterAnimationEvents* animationEvents = nullptr;
    SpriteTinter* tinter = nullptr;

private:
    bool isSubscribedToAnimationEvents = false;
    // Every targeting query measures every enemy: the box is kept until the unit's transform
    // (or one above it) changes. The collider's own box is set when the unit is built.
    mutable engine::Bounds cachedBounds;
    mutable std::uint64_t boundsStampedAt = 0;
};

} // namespace fern
