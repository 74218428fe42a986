#include "battle/UnitController.h"

#include <cmath>
#include <limits>
#include <string>

#include "common/utils/SpriteTinter.h"
#include "common/utils/TollekIntExtensions.h"
#include "services/audio/SoundPlayback.h"
#include "battle/BattleTemplates.h"
#include "battle/CameraController.h"
#include "battle/PhysicsLayers.h"
#include "battle/DinoArmorController.h"
#include "battle/EggController.h"
#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle/ShootingController.h"
#include "battle_ui/HealthBarController.h"
#include "config/BackgroundConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(UnitController)

namespace {

constexpr int kLargestInt = std::numeric_limits<int>::max();

float HealthFill(int hitPoints, int maxHealth) {
    return maxHealth > 0 ? static_cast<float>(hitPoints) / static_cast<float>(maxHealth) : 0.f;
}

/// Camera shake by an attack's strength: 0 none, 1 small, 2 or more big.
void ShakeCamera(int shakeStrength) {
    if (shakeStrength <= 0) return;
    IngameEvents::ShakeCamera(shakeStrength >= 2);
}

void PlaySound(const AudioConfig& sound, engine::Vector3 location) { SoundPlayback::Play(sound, location); }

/// The point of a box that an attack aims at.
engine::Vector2 AnchorPoint(const engine::Bounds& box, Anchor anchor) {
    float cx = box.center.x, cy = box.center.y, ex = box.extents.x, ey = box.extents.y;
    switch (anchor) {
    case Anchor::Left: return {cx - ex, cy};
    case Anchor::Right: return {cx + ex, cy};
    case Anchor::Bottom: return {cx, cy - ey};
    case Anchor::Top: return {cx, cy + ey};
    case Anchor::BottomLeft: return {cx - ex, cy - ey};
    case Anchor::BottomRight: return {cx + ex, cy - ey};
    case Anchor::TopLeft: return {cx - ex, cy + ey};
    case Anchor::TopRight: return {cx + ex, cy + ey};
    case Anchor::Center: break;
    }
    return {cx, cy};
}

} // namespace

// Converts the damage that counted back to the attack's own scale. With 100 original damage,
// multiplier 0.5 and 30 hit points, the scaled damage is 50 and the overkill 20, so 30 × 2 = 60
// was used. Multiplier 0 is caught first because it has no inverse.
int UnitController::DamageReport::UsedOriginalDamage() const {
    if (overkillDamage <= 0) return originalDamage;
    if (damageMultiplier == 0.f) return 0;
    return TollekIntExtensions::Scale(scaledDamage - overkillDamage, 1.f / damageMultiplier);
}

UnitController::UnitController() = default;
UnitController::~UnitController() = default;

// ---- engine callbacks ----

void UnitController::Awake() {
    // These parts may be missing, so the methods below test for null before they use one. A health
    // bar that is already set is kept.
    animation = GetComponentInChildren<engine::Animator>(true);
    animationEvents = GetComponentInChildren<CharacterAnimationEvents>(true);
    collider = GetComponent<engine::Collider2D>();
    if (!healthBar) healthBar = GetComponentInChildren<HealthBarController>(true);
    tinter = GetComponent<SpriteTinter>();
}

void UnitController::OnEnable() {
    IngameEventListenerComponent::OnEnable();
    // A new unit has no driver yet and waits for the caller's JoinGame. A pooled one still
    // remembers its driver and rejoins here with its old config, which
    // BaseSpawnArea::InitializeUnit undoes.
    if (GameController* driver = Driver()) JoinGame(*driver, true);
}

void UnitController::OnDisable() {
    IngameEventListenerComponent::OnDisable();
    // LeaveGame alone does not unsubscribe, so the events stay connected through the death
    // animation and are cut here. LeaveGame may run a second time at this point, as when Vanish
    // has left before deactivating the object.
    UnsubscribeAnimationEvents();
    LeaveGame();
    SetAnimationTrigger("Stop");
}

void UnitController::Update() {
    UpdateStatusEffects(engine::Time::deltaTime());
    if (!isAlive) {
        ResetAnimationSpeed();
        return;
    }
    // A living unit has a config, because JoinGame throws without one.
    const HealthConfig& health = unitConfig->health;
    if (health.hasRegeneration && HasDamage()) {
        // The tick is tested before the time is added, so a tick lasts slightly longer than
        // regenerationTickTime: it heals on the first frame after the timer exceeded it.
        if (regenerationTimer > health.regenerationTickTime) {
            HealDamage(health.regeneration);
            regenerationTimer = 0.f;
        } else {
            regenerationTimer += engine::Time::deltaTime();
        }
    } else {
        regenerationTimer = 0.f;
    }
    cooldownTimer = std::max(0.f, cooldownTimer - engine::Time::deltaTime());
    // Takes exactly the hit points that are left, so the unit goes through the normal death in
    // ReceiveDamage.
    if (HasLeftGameArea()) ReceiveDamage(hitPoints, 0);
}

// ModifyAnimationSpeed multiplies, so without this reset a factor of 0.5 applied each frame would
// become 0.25 on the second. A lasting slowdown has to be applied again every frame.
void UnitController::LateUpdate() { ResetAnimationSpeed(); }

// ---- joining and leaving ----

void UnitController::JoinGame(GameController& driver, bool resetAnimation) {
    if (isAlive) return;
    if (!unitConfig) throw engine::GameError("unit " + name() + " has no unit config");
    wasInView = false;
    hasHyperArmor = false;
    hasAlreadySpawnedUnitsOnDeath = false;
    isAlive = true;
    InitHealthbar();
    gameController = static_cast<engine::Component*>(&driver);
    driver.RegisterUnit(*this);
    SubscribeAnimationEvents();
    InitCollider(true);
    if (collider) collider->layer = PhysicsLayers::UnitsOf(GetFaction());
    // Activating an inactive object enables this component, which would join again; isAlive is
    // already set, so that nested join is ignored.
    gameObject().SetActive(true);
    if (resetAnimation && animation) {
        animation->Rebind();
        animation->Update(0.f);
    }
    SetAnimationTrigger("Start");
    ResetAnimationSpeed();
    if (shadow && driver.rootConfig && driver.rootConfig->island && driver.rootConfig->island->background)
        shadow->color = driver.rootConfig->island->background->shadowColor;
    if (tinter) tinter->Reset();
}

// The driver handle is not cleared here: death spawns, a self-destruct attack and shape shifting
// still need the driver after the unit has left.
void UnitController::LeaveGame() {
    if (GameController* driver = Driver()) driver->ReleaseUnit(*this);
    InitCollider(false);
    isAlive = false;
}

void UnitController::Stop() {
    LeaveGame();
    SetAnimationTrigger("Stop");
}

void UnitController::Vanish() {
    LeaveGame();
    DisableUnit();
}

// Tint and effects are cleared before deactivation, so a pooled object does not carry them into
// its next use. Deactivating also runs OnDisable, which unsubscribes the animation events.
void UnitController::DisableUnit() {
    if (animation) animation->SetEnabled(true);
    if (tinter) tinter->Reset();
    StopAllEffects();
    gameObject().SetActive(false);
}

void UnitController::Idle() {
    InitHealthbar();
    InitCollider(false);
}

void UnitController::InitCollider(bool isEnabled) {
    if (collider) collider->SetEnabled(isEnabled);
}

GameController* UnitController::Driver() const { return static_cast<GameController*>(gameController.Get()); }

UnitController* UnitController::LastKnownMeleeTarget() const {
    return static_cast<UnitController*>(lastKnownMeleeTarget.Get());
}

void UnitController::SubscribeAnimationEvents() {
    // The flag keeps a repeated JoinGame from adding a second handler, which would make one attack
    // event strike twice. The last argument of Add is the key that Remove uses later.
    if (!animationEvents || isSubscribedToAnimationEvents) return;
    animationEvents->OnAnimationEvent.Add([this](CharacterAnimationEvents::Event e) { HandleAnimationEvent(e); },
                                          this);
    isSubscribedToAnimationEvents = true;
}

void UnitController::UnsubscribeAnimationEvents() {
    if (!animationEvents || !isSubscribedToAnimationEvents) return;
    animationEvents->OnAnimationEvent.Remove(this);
    isSubscribedToAnimationEvents = false;
}

// ---- state ----

bool UnitController::IsDino() const { return GetFaction() == Faction::Dinos; }
bool UnitController::IsNeander() const { return GetFaction() == Faction::Neander; }
bool UnitController::IsStructure() const { return unitConfig && unitConfig->movement.isStatic; }
bool UnitController::IsStealthed() const { return unitConfig && unitConfig->movement.hasStealth; }
bool UnitController::HasDamage() const { return unitConfig && hitPoints < unitConfig->health.maxHealth; }
// Without a config the unit counts as a dino.
Faction UnitController::GetFaction() const { return unitConfig ? unitConfig->faction : Faction::Dinos; }

// ---- geometry ----

engine::Bounds UnitController::Bounds() const {
    if (collider) {
        // Stamp 0 means that the box was never read. After that the collider is asked again only
        // when the transform has changed since the stamp.
        if (boundsStampedAt == 0 || !transform().IsUnchangedSince(boundsStampedAt)) {
            cachedBounds = collider->bounds();
            boundsStampedAt = engine::Transform::StampNow();
        }
        return cachedBounds;
    }
    engine::Bounds box;
    box.center = transform().position();
    box.center.z = 0.f;
    return box;
}

engine::Vector2 UnitController::Left() const {
    engine::Bounds b = Bounds();
    return {b.center.x - b.extents.x, b.center.y};
}
engine::Vector2 UnitController::Right() const {
    engine::Bounds b = Bounds();
    return {b.center.x + b.extents.x, b.center.y};
}
engine::Vector2 UnitController::Center() const { return Bounds().center.xy(); }
engine::Vector2 UnitController::Feet() const {
    engine::Bounds b = Bounds();
    return {b.center.x, b.center.y - b.extents.y};
}
engine::Vector2 UnitController::Top() const {
    engine::Bounds b = Bounds();
    return {b.center.x, b.center.y + b.extents.y};
}

engine::Vector2 UnitController::MeleeHitPosition() const {
    // Halfway between the front edge and the top, on the upper front of the box. For centre (100,
    // 50) and extents (20, 40) a dino gives (110, 70) and a Neander (90, 70).
    engine::Vector2 side = IsNeander() ? Left() : Right();
    return (side + Top()) * 0.5f;
}

float UnitController::AttackDirectionX() const { return IsNeander() ? -1.f : 1.f; }

UnitController::Direction UnitController::Faces() const {
    return transform().localScale().x > 0.f ? Direction::Right : Direction::Left;
}

void UnitController::Face(Direction direction) {
    if (Faces() == direction) return;
    engine::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    // A zero scale has no sign to flip. Faces reads it as Left, so only a turn to the right gets
    // here with it, and the scale becomes 1.
    if (scale.x == 0.f) scale.x = direction == Direction::Right ? 1.f : -1.f;
    transform().SetLocalScale(scale);
    // The bar is a child and would read mirrored; mirror it back.
    if (healthBar) {
        engine::Transform& bar = healthBar->transform();
        engine::Vector3 barScale = bar.localScale();
        barScale.x = -barScale.x;
        bar.SetLocalScale(barScale);
    }
}

void UnitController::FaceBackwards(bool isBackwards) {
    Direction forward = IsNeander() ? Direction::Left : Direction::Right;
    Direction backward = IsNeander() ? Direction::Right : Direction::Left;
    Face(isBackwards ? backward : forward);
}

float UnitController::Delta(const UnitController& other) const {
    engine::Bounds own = Bounds();
    engine::Bounds theirs = other.Bounds();
    return DeltaBetween(IsNeander(), own.center.x - own.extents.x, own.center.x + own.extents.x,
                        theirs.center.x - theirs.extents.x, theirs.center.x + theirs.extents.x);
}

// Signed gap from the unit's front edge to the other box, 0 while that edge lies inside it. The
// front is the left edge for a Neander and the right edge for a dino; the unit's other edge plays
// no part.
float UnitController::DeltaBetween(bool isNeander, float ownLeft, float ownRight, float otherLeft, float otherRight) {
    if (isNeander) {
        // Against a box from 300 to 400, a left edge at 500 gives -100, one at 350 gives 0 and one
        // at 200 gives +100.
        if (ownLeft >= otherRight) return otherRight - ownLeft;  // ahead: <= 0
        if (ownLeft > otherLeft) return 0.f;                     // overlapping at the front
        return otherLeft - ownLeft;                              // behind: >= 0
    }
    // Against the same box, a right edge at 200 gives +100, one at 350 gives 0 and one at 450
    // gives -50.
    if (ownRight <= otherLeft) return otherLeft - ownRight;  // ahead: >= 0
    if (ownRight < otherRight) return 0.f;
    return otherRight - ownRight;  // behind: <= 0
}

float UnitController::Distance(const UnitController& other) const { return std::abs(Delta(other)); }

bool UnitController::OverlapsWithArea(engine::Vector2 areaCenter, float areaRadius) const {
    engine::Bounds b = Bounds();
    float left = b.center.x - b.extents.x;
    float right = b.center.x + b.extents.x;
    // Only x is compared and touching counts: a box from 80 to 120 meets an area at 150 with
    // radius 30.
    return left <= areaCenter.x + areaRadius && right >= areaCenter.x - areaRadius;
}

bool UnitController::IsInView(const CameraController& camera) const {
    float left = camera.Left();
    float right = camera.Right();
    return OverlapsWithArea({(left + right) * 0.5f, 0.f}, (right - left) * 0.5f);
}

int UnitController::DistanceToFront() const {
    GameController* driver = Driver();
    if (!driver) return kLargestInt;
    UnitController* front =
        driver->FindFrontMostEnemy(GetFaction(), [](const UnitController& u) { return !u.IsStealthed(); });
    if (!front) return kLargestInt;
    float gap = front->Center().x - Center().x;
    // Makes positive mean ahead for both factions: a Neander at 900 with the front enemy at 650.5
    // gets 249, as the fraction is cut. Centres are measured here, not the edges that Delta uses.
    if (IsNeander()) gap = -gap;
    return static_cast<int>(std::trunc(gap));
}

int UnitController::DistanceToEgg() const {
    GameController* driver = Driver();
    EggController* egg = driver ? driver->FindEgg() : nullptr;
    if (!egg) return kLargestInt;
    float gap = egg->Center().x - Center().x;
    if (IsNeander()) gap = -gap;
    return static_cast<int>(std::trunc(gap));
}

bool UnitController::HasLeftGameArea() const {
    GameController* driver = Driver();
    return driver && driver->HasLeftGameArea(*this);
}

// ---- targeting ----

UnitController* UnitController::FindTarget(const AttackConfig& attack) {
    // A search also updates what the unit remembers about its target, so HasTarget has this side
    // effect too. A pacifist attack or a missing driver leaves the memory as it was.
    GameController* driver = Driver();
    if (attack.isPacifist || !driver) return nullptr;
    UnitController* target = nullptr;
    if (attack.targetPriority == AttackConfig::TargetPriority::Weakest)
        target = driver->FindWeakestEnemyForAtack(*this, attack);
    else if (IsNeander())
        target = driver->FindClosestDinoForNeanderAtack(*this, attack);
    else
        target = driver->FindClosestEnemyForAtack(*this, attack);

    if (attack.isRanged) {
        // Keeps a copy of the box, not the unit, so the shot still has a place to go if the target
        // is gone when the attack event comes.
        lastKnownRangedTargetBounds = target ? std::optional<engine::Bounds>(target->Bounds()) : std::nullopt;
    } else {
        // A Neander does not turn from the unit it is fighting to an unshielded hero.
        UnitController* last = LastKnownMeleeTarget();
        // The old target is kept only while the driver still accepts it for this attack; otherwise
        // the unit could hold on to one it can no longer hit.
        if (target && target->IsHero() && !target->HasShield() && last && last != target &&
            driver->IsEnemyValidTargetForAttack(*this, *last, attack))
            target = last;
        lastKnownMeleeTarget = static_cast<engine::Component*>(target);
    }
    return target;
}

bool UnitController::HasTarget() { return unitConfig && FindTarget(unitConfig->attack) != nullptr; }

bool UnitController::IsTooCloseToEnemy() const {
    GameController* driver = Driver();
    if (!driver || !unitConfig || !unitConfig->movement.isCautious) return false;
    return driver->HasEnemyInRange(*this, unitConfig->movement.minimumEnemyDistance);
}

bool UnitController::HasNoMoreEnemiesInFront() const {
    GameController* driver = Driver();
    if (!driver) return true;
    return !driver->HasEnemyInRange(*this, kLargestInt);
}

bool UnitController::ShouldWait() const {
    if (IsTooCloseToEnemy()) return true;
    // A flier keeps moving with nobody in front, but closeness is tested first, so a cautious
    // flier still waits.
    return HasNoMoreEnemiesInFront() && !(unitConfig && unitConfig->movement.isFlying);
}

// ---- damage ----

UnitController::DamageReport UnitController::CalculateDamage(const AttackConfig& attack) const {
    if (!unitConfig || unitConfig->health.isInvincible || !isAlive) return DamageReport::NoDamage();
    float multiplier = 1.f;
    // The structure factor replaces the 1 and the fire factor multiplies on top: 40 damage with
    // factors 2 and 1.5 on a static unit with wooden armor gives 120. With 100 hit points left the
    // overkill is 20; it is negative when the unit would survive.
    if (unitConfig->movement.isStatic) multiplier = attack.structureDamageMultiplier;
    if (unitConfig->health.hasWoodenArmor) multiplier *= attack.fireDamageMultiplier;
    int scaled = TollekIntExtensions::Scale(attack.damage, multiplier);
    return DamageReport{attack.damage, multiplier, scaled, scaled - hitPoints};
}

UnitController::DamageReport UnitController::ReceiveAttack(const AttackConfig& attack, UnitController* attacker) {
    // Calculated first, because the overkill depends on the hit points from before the hit.
    DamageReport report = CalculateDamage(attack);
    // Freeze and fear do not depend on the damage, so they also reach an invincible unit; stagger
    // needs damage and is blocked by hyper armor.
    if (attack.hasFreezeEffect) Freeze(attack.freezeDuration);
    if (attack.hasFearEffect && unitConfig && !unitConfig->health.isFearless) Flee();
    if (report.DoesDamage()) {
        if (attack.hasStaggerEffect && !hasHyperArmor) Stagger();
        // The second value is what the multipliers added: 40 scaled to 60 passes 20. It is
        // negative when they weaken the hit.
        ReceiveDamage(report.scaledDamage, report.scaledDamage - attack.damage);
    }
    return report;
}

void UnitController::ReceiveDamage(int damage, int extraDamage) {
    if (!isAlive) return;
    // Negative damage counts as 0 and a hit takes at most what is left, so 50 damage on 30 hit
    // points ends at exactly 0, the value tested next.
    hitPoints -= std::min(hitPoints, std::max(0, damage));
    if (hitPoints == 0) Die();
    if (healthBar) healthBar->GiveDamage(damage, extraDamage, hitPoints, unitConfig->health.maxHealth, false);
}

void UnitController::Kill() { ReceiveDamage(hitPoints, 0); }

void UnitController::HealDamage(int heal) {
    if (!unitConfig) return;
    hitPoints = std::min(unitConfig->health.maxHealth, hitPoints + heal);
    if (healthBar) healthBar->ChangeFill(HealthFill(hitPoints, unitConfig->health.maxHealth), true);
}

void UnitController::SetHealthBar(int hitpoints) {
    // Sets the unit's real hit points as well, so the value counts even without a bar.
    hitPoints = hitpoints;
    if (healthBar && unitConfig) {
        healthBar->ChangeSizeByMaxHealth(unitConfig->health.maxHealth);
        healthBar->ChangeFill(HealthFill(hitPoints, unitConfig->health.maxHealth), false);
    }
}

void UnitController::InitHealthbar() { SetHealthBar(unitConfig ? unitConfig->health.maxHealth : hitPoints); }

void UnitController::DealMeleeDamage(const AttackConfig& attack, const engine::TemplateRef& fxOverride) {
    GameController* driver = Driver();
    if (attack.isAreaDamage) {
        if (driver) {
            // The impact lies the attack's range beyond the front edge: with range 30 a dino whose
            // right edge is at 200 hits at 230, and a Neander whose left edge is at 500 hits at
            // 470.
            float front = IsNeander() ? Left().x : Right().x;
            engine::Vector2 impact{front + AttackDirectionX() * static_cast<float>(attack.range),
                                   transform().position().y};
            PlaySound(attack.hitSound, engine::Vector3(impact));
            ShakeCamera(attack.shakeStrength);
            const engine::TemplateRef& fx = fxOverride.IsEmpty() ? meleeHitFxTemplate : fxOverride;
            BattleTemplates::Instantiate(gameObject().scene(), fx, engine::Vector3(impact));
            // The damage is dealt here. The loop below only adds effects, so skipping a fearless
            // unit there does not spare it the damage.
            std::vector<UnitController*> hit = driver->DealAreaDamage(GetFaction(), impact, attack, this);
            if (!areaTargetsHitFxTemplate.IsEmpty()) {
                for (UnitController* unit : hit) {
                    if (attack.hasFearEffect && unit->unitConfig && unit->unitConfig->health.isFearless) continue;
                    unit->AttachFx(areaTargetsHitFxTemplate, engine::Vector3(unit->Center()), attachSpecialFxToTarget,
                                   attachSpecialFxToTarget);
                }
            }
        }
    } else if (UnitController* target = FindTarget(attack)) {
        // The target was searched again at the moment of the strike, so it may differ from the one
        // seen when the attack began. Its own sound replaces the attack's unless it is muted.
        const AudioConfig& targetSound = target->unitConfig->beingHitSoundOverride;
        PlaySound(targetSound.soundType != SoundType::Muted ? targetSound : attack.hitSound,
                  target->transform().position());
        ShakeCamera(attack.shakeStrength);
        AttachFx(meleeHitFxTemplate, engine::Vector3(target->MeleeHitPosition()), false, false);
        // Comes after sound and effect, which need the target's position: the hit can kill it, and
        // death can deactivate it or change its shape.
        target->ReceiveAttack(attack, this);
    }
    // Cleared after the search above has used it, so the next attack chooses freely. The cooldown
    // starts even when nothing was hit.
    lastKnownMeleeTarget.Reset();
    cooldownTimer = attack.attackCooldown;
}

void UnitController::FireRangedWeapon(ShootingController& shooter, const AttackConfig& attack) {
    // Fires at the box stored by the last ranged search, and only once: it is cleared afterwards,
    // so another shot needs another FindTarget. Without a box nothing flies, but the cooldown
    // still starts.
    if (lastKnownRangedTargetBounds) {
        const engine::Bounds& box = *lastKnownRangedTargetBounds;
        float floorHeight = box.center.y - box.extents.y;
        engine::Vector2 aim = AnchorPoint(box, attack.aimAt);
        aim.x += attack.aimOffsetX;
        GameController* driver = Driver();
        // With the egg's right edge at 100 the aim is at least x 150.
        if (IsNeander() && attack.isSpawningUnitsOnAttack && driver && driver->FindEgg())
            aim.x = std::max(aim.x, driver->FindEgg()->Right().x + 50.f);  // spawns never land behind the egg
        if (driver) shooter.FireAt(*driver, aim, attack, floorHeight);
        lastKnownRangedTargetBounds.reset();
    }
    cooldownTimer = attack.attackCooldown;
}

// ---- dying ----

void UnitController::Die() {
    // LeaveGame below clears isAlive, so a second death during this one ends here.
    if (!isAlive) return;
    SetAnimationTrigger("Die");
    PlaySound(unitConfig->deathSound, transform().position());
    LeaveGame();
    // Sent after LeaveGame, so listeners find the unit already out of the game.
    if (auto neander = std::dynamic_pointer_cast<NeanderUnitConfig>(unitConfig))
        IngameEvents::NeanderDied(neander, transform().position().xy());
    StopAttachedEffect();
    StopSpeedEffects();
    // With an animator, the SpawnUnits animation event does this instead.
    if (!animation) HandleSpawnUnits();
    // The unit is no longer alive at this point, so CalculateDamage gives no damage if its own
    // blast reaches it.
    if (unitConfig->attack.isSelfDestructAttack) HandleAttackAnimationEvent(false);
    // Without a state machine there is no death animation to wait for: it ends at once.
    if (!animation) HandleDiedAnimationEvent();
}

void UnitController::HandleDiedAnimationEvent() {
    if (unitConfig && unitConfig->shapeShifter.trigger == ShapeShiftingTrigger::Death)
        ShapeShift();
    else
        DeathFadeOut();
}

void UnitController::HandleSpawnUnits() {
    GameController* driver = Driver();
    // Die and the animation event both lead here, so the flag limits spawning to once per life;
    // JoinGame clears it.
    if (!unitConfig || !unitConfig->isSpawningUnitsOnDeath || !driver || hasAlreadySpawnedUnitsOnDeath) return;
    engine::Vector3 position = transform().position();
    for (const auto& spawned : unitConfig->unitSpawns) {
        if (!spawned) continue;
        if (unitConfig->spawnInOrigin) {
            engine::Vector2 at{position.x + unitConfig->spawnOffset.x, position.y + 0.5f + unitConfig->spawnOffset.y};
            driver->SpawnUnitAt(spawned, at, std::nullopt, nullptr);
        } else {
            // For a unit at (100, 0) the rectangle covers x 0 to 200 and y 11 to 29.
            driver->SpawnUnitInArea(spawned, spawned, {position.x, position.y + 20.f}, {200.f, 18.f});
        }
    }
    hasAlreadySpawnedUnitsOnDeath = true;
}

void UnitController::HandleShiftShapeAnimationEvent() { ShapeShift(); }

void UnitController::ShapeShift() {
    if (!unitConfig) return;
    const ShapeShifterConfig& shifter = unitConfig->shapeShifter;
    switch (shifter.result) {
    case ShapeShiftingResult::ChangeUnit: {
        engine::Vector3 position = transform().position();
        // Wounds carry over: with 150 of 200 hit points left, a damage of 50 is handed to the new
        // shape.
        int damageTaken = unitConfig->health.maxHealth - hitPoints;
        // Copied first, because shifter refers into unitConfig, and the spawn can bind another
        // config to this same object.
        engine::Ref<UnitConfig> otherShape = shifter.otherShape;
        bool transfer = shifter.transferLevelsAndItems;
        LeaveGame();
        DisableUnit();
        // The object may be reused by the spawn below (same template): nothing of this unit is
        // touched after it.
        if (otherShape) SpawnUnitInPosition(otherShape, position, damageTaken, transfer);
        return;
    }
    case ShapeShiftingResult::TriggerDeath:
        Die();
        return;
    default:
        if (shifter.trigger == ShapeShiftingTrigger::Death) return;
        engine::Log::Error("Unhandled shape shift result: " + std::to_string(static_cast<int>(shifter.result)));
        LeaveGame();
        DisableUnit();
        return;
    }
}

UnitController* UnitController::SpawnUnitInPosition(const engine::Ref<UnitConfig>& spawned, engine::Vector3 position,
                                                     std::optional<int> initialDamage, bool transferLevelsAndItems) {
    GameController* driver = Driver();
    if (!driver || !spawned) return nullptr;
    // Holds its own reference during the spawn, which may rebind originalUnitConfig on this
    // object. It stays empty when the original is not a dino config.
    engine::Ref<DinoUnitConfig> source;
    if (transferLevelsAndItems) source = std::dynamic_pointer_cast<DinoUnitConfig>(originalUnitConfig);
    return driver->SpawnUnitAt(spawned, position.xy(), initialDamage, source);
}

// ---- animation ----

void UnitController::HandleAnimationEvent(CharacterAnimationEvents::Event eventType) {
    using Event = CharacterAnimationEvents::Event;
    switch (eventType) {
    case Event::Attack: HandleAttackAnimationEvent(false); break;
    case Event::Died: HandleDiedAnimationEvent(); break;
    case Event::SpawnUnits: HandleSpawnUnits(); break;
    // Until HyperArmorOff or the next JoinGame, ReceiveAttack does not stagger the unit.
    case Event::HyperArmor: hasHyperArmor = true; break;
    case Event::HyperArmorOff: hasHyperArmor = false; break;
    case Event::SpecialAttack: HandleAttackAnimationEvent(true); break;
    case Event::ShiftShape: HandleShiftShapeAnimationEvent(); break;
    case Event::WindUpSound: break;  // the attack state behaviour plays it
    }
}

void UnitController::HandleAttackAnimationEvent(bool isSpecialAttackEvent) {
    if (!unitConfig) return;
    // A special event on a unit without a special attack uses the normal one.
    const AttackConfig& attack =
        isSpecialAttackEvent && unitConfig->hasSpecialAttack ? unitConfig->specialAttack : unitConfig->attack;
    if (!attack.isRanged) {
        DealMeleeDamage(attack);
        return;
    }
    if (auto* shooter = GetComponentInChildren<ShootingController>(true))
        FireRangedWeapon(*shooter, attack);
    else
        engine::Log::Warning("Ranged attack without ShootingController for unit: " + unitConfig->name);
}

// Added as it is, so the caller has to include the frame time.
void UnitController::Move(engine::Vector3 velocity) { transform().Translate(velocity); }

void UnitController::ModifyAnimationSpeed(float factor) {
    if (animation) animation->speed *= factor;
}

void UnitController::ResetAnimationSpeed() {
    if (animation) animation->speed = 1.f;
}

float UnitController::GetAnimationSpeed() const { return animation ? animation->speed : 1.f; }

void UnitController::SetAnimationTrigger(const char* trigger) {
    if (animation) animation->SetTrigger(trigger);
}

// ---- visuals ----

void UnitController::SetArmorLevel(int level) {
    if (auto* armor = GetComponentInChildren<DinoArmorController>(true))
        armor->SetLevel(level);
    else
        engine::Log::Warning(gameObject().name + " has no armor controller");
}

void UnitController::SetItemLevel(int level) {
    for (DinoItemController* item : gameObject().GetComponentsInChildren<DinoItemController>(true)) {
        // Armor is an item controller too, but SetArmorLevel handles it. The first other item
        // found gets the level and the search ends.
        if (dynamic_cast<DinoArmorController*>(item)) continue;
        item->SetItemLevel(level);
        return;
    }
    engine::Log::Warning(gameObject().name + " has no item controller");
}

engine::GameObject* UnitController::AttachFx(const engine::TemplateRef& fxTemplate, engine::Vector3 position,
                                             bool linkLifeTime, bool makeChild) {
    engine::GameObject* fx = BattleTemplates::Instantiate(gameObject().scene(), fxTemplate, position);
    if (!fx) return nullptr;
    // Kept as a handle, since the effect may be gone before StopAttachedEffect runs at death.
    if (linkLifeTime) lifetimeLinkedEffectObjects.emplace_back(fx);
    if (makeChild) {
        engine::Vector3 unitScale = transform().lossyScale();
        fx->transform().SetParent(&transform(), true);
        engine::Vector3 scale = fx->transform().localScale();
        // Makes the effect grow with the unit: a local scale of 0.5 under a unit scaled by 2
        // becomes 1.
        fx->transform().SetLocalScale({scale.x * unitScale.x, scale.y * unitScale.y, scale.z * unitScale.z});
    }
    // Set last, so parenting and scaling cannot shift the effect from the requested position.
    fx->transform().SetPosition(position);
    return fx;
}

void UnitController::StopAttachedEffect() {
    for (auto& handle : lifetimeLinkedEffectObjects)
        if (engine::GameObject* fx = handle.Get()) engine::Object::Destroy(fx);
    lifetimeLinkedEffectObjects.clear();
}

} // namespace fern
