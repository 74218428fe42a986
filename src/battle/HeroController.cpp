#include "battle/HeroController.h"

#include <algorithm>
#include <cmath>

#include "common/utils/TollekIntExtensions.h"
#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle/ShootingController.h"
#include "battle/effects/HeroSpellCaster.h"
#include "battle/effects/ShieldFX.h"
#include "battle_ui/HealthBarController.h"
#include "battle_ui/TouchPanel.h"
#include "config/HeroUnitConfig.h"
#include "config/SpellConfig.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(HeroController)

// ---- engine callbacks ----

void HeroController::Awake() {
    UnitController::Awake();
    if (!shieldFx)
        if (auto* shield = GetComponentInChildren<ShieldFX>(true)) shieldFx = &shield->gameObject();
}

void HeroController::Update() {
    if (animation) {
        // A dead or specially attacking hero must not show a run, so both flags are cleared
        // whatever the input says.
        if (!isAlive || isInSpecialAttackAnimation) {
            animation->SetBool("Run", false);
            animation->SetBool("Backwards", false);
        } else if (touchPanel && touchPanel->hasTouch) {
            // Touch wins over the axis. The hero runs toward the touched x and stops within the
            // dead zone, which keeps it from flipping back and forth around the finger.
            float gap = touchPanel->touchWorldPosition.x - transform().position().x;
            if (std::abs(gap) > kTouchDeadZone) {
                animation->SetBool("Run", true);
                animation->SetBool("Backwards", gap < 0.f);
            } else {
                // "Backwards" keeps its value: the hero keeps facing the way it ran.
                animation->SetBool("Run", false);
            }
        } else {
            float axis = SteeringAxis();
            animation->SetBool("Run", axis != 0.f);
            animation->SetBool("Backwards", axis < 0.f);
        }
    }
    const float dt = engine::Time::deltaTime();
    // Both timers stop at 0, the value ReceiveDamage reads as "ready" for the cooldown and "over"
    // for the invincibility.
    secondWindCooldown = std::max(0.f, secondWindCooldown - dt);
    secondWindDuration = std::max(0.f, secondWindDuration - dt);
    UnitController::Update();
}

void HeroController::HandleEvent(IngameEvent& ingameEvent) {
    auto* cast = dynamic_cast<CastSpellAction*>(&ingameEvent);
    // A spell cast while the hero is dead is dropped, not kept for the respawn.
    if (!cast || !cast->spell || !isAlive) return;
    CastSpell(cast->spell);
}

// ---- steering and state ----

float HeroController::SteeringAxis() const {
    // A non-zero steeringAxis overrides the input device; 0 means no override, so it cannot be
    // used to force a standstill.
    return steeringAxis != 0.f ? steeringAxis : engine::Input::GetAxisRaw("Horizontal");
}

ShieldFX* HeroController::Shield() const { return shieldFx ? shieldFx->GetComponent<ShieldFX>() : nullptr; }

bool HeroController::HasShield() const { return shieldFx && shieldFx->ActiveInHierarchy(); }

const HeroUnitConfig* HeroController::heroConfig() const {
    return dynamic_cast<const HeroUnitConfig*>(unitConfig.get());
}

// ---- overrides of the unit ----

UnitController::DamageReport HeroController::ReceiveAttack(const AttackConfig& attack, UnitController* attacker) {
    // A hit is either taken in full or blocked in full. The special attack blocks silently, while
    // a raised shield also shows the hit and staggers the attacker, unless the hero itself is the
    // attacker.
    if (!isInSpecialAttackAnimation && !HasShield()) return UnitController::ReceiveAttack(attack, attacker);
    if (HasShield()) {
        if (ShieldFX* shield = Shield()) shield->ShieldHit();
        if (attacker && attacker != this) attacker->Stagger();
    }
    return DamageReport::NoDamage();
}

void HeroController::ReceiveDamage(int damage, int extraDamage) {
    if (!isAlive) return;
    const HeroUnitConfig* config = heroConfig();
    // Second wind: a lethal hit with the cooldown run out opens the invincibility window, and
    // while it is open lethal damage is cut to leave 1 point. At 30 points a hit of 50 becomes 29;
    // the next hit of 10 then meets 1 point and becomes 0. Both timers start together, so the
    // cooldown includes the window.
    if (config && damage >= hitPoints) {
        if (secondWindCooldown <= 0.f) {
            secondWindDuration = config->secondWindInvincibilityDuration;
            secondWindCooldown = config->secondWindCooldown;
        }
        if (secondWindDuration > 0.f) damage = std::max(0, hitPoints - 1);
    }
    UnitController::ReceiveDamage(damage, extraDamage);
    // The check for a positive maximum prevents a division by zero, and the casts keep the share
    // from being truncated to 0 by integer division.
    const int maxHealth = unitConfig ? unitConfig->health.maxHealth : 0;
    if (maxHealth > 0 && static_cast<float>(hitPoints) / static_cast<float>(maxHealth) < kVignetteHealthShare)
        IngameEvents::DamageVignette();
}

void HeroController::Die() {
    if (!isAlive) return;
    engine::Log::Info("Hero has died!");
    UnitController::Die();
    if (footStepsFx) footStepsFx->Stop();
    // Casts that had not started yet die with the hero.
    if (animation) {
        for (const char* trigger : {"Crit", "Dash", "CastSpell"})
            if (animation->HasParameter(trigger)) animation->ResetTrigger(trigger);
    }
    IngameEvents::HeroDied();
}

void HeroController::HandleDiedAnimationEvent() {
    StopAllEffects();
    // The body stays where it fell until this call; Die itself does not move it.
    if (respawnPosition) transform().SetPosition(*respawnPosition);
}

void HeroController::Move(engine::Vector3 velocity) {
    GameController* driver = Driver();
    if (velocity.x > 0.f && driver) {
        // Only forward steps look for obstacles. A step of 12.6 searches 13 ahead; an obstacle 5
        // away shortens it to 5. When EnemyDistance answers with the largest float, the clamp
        // leaves the step as it was.
        const int range = static_cast<int>(std::nearbyint(velocity.x));
        if (UnitController* obstacle = driver->FindClosestObstacle(*this, range))
            velocity.x = std::clamp(driver->EnemyDistance(*this, *obstacle), 0.f, velocity.x);
    }
    // velocity already holds the shortened step here, so the reversal below takes back exactly
    // what was applied.
    transform().Translate(velocity);
    // Any other unit that strays out of the playable strip dies; the player's hero is held at
    // its edge instead, so that running away never kills it.
    if (driver && driver->HasLeftGameArea(*this)) transform().Translate({-velocity.x, -velocity.y, -velocity.z});
}

// ---- actions ----

void HeroController::CastSpell(const engine::Ref<SpellConfig>& spell) {
    if (!spell) return;
    HeroSpellCaster caster(*this, Shield(), healFxTemplate);
    // The caster gets the first try. What it does not handle is tried as an attack spell; for any
    // other type the cast gives null, which TriggerHeroSpecialAttack turns down.
    if (!caster.Cast(*spell)) TriggerHeroSpecialAttack(std::dynamic_pointer_cast<HeroAttackSpellConfig>(spell));
}

bool HeroController::TriggerHeroSpecialAttack(const engine::Ref<HeroAttackSpellConfig>& spell) {
    if (!spell) return false;
    if (spell->name == kPowerHitSpellName) {
        // The spell must be stored before the trigger is set, because the damage call that comes
        // later takes its values from here.
        critSpecialAttack = spell;
        SetAnimationTrigger("Crit");
        return true;
    }
    if (spell->name == kDashSpellName) {
        dashSpecialAttack = spell;
        SetAnimationTrigger("Dash");
        return true;
    }
    return false;
}

void HeroController::Respawn() {
    GameController* driver = Driver();
    // After the battle has ended nobody comes back.
    if (!driver || driver->IsLevelCompleted()) return;
    // Joining with an animation reset evaluates the state machine at once, which it refuses
    // inside its own step (the wake-up state calls us from there); a rebind does the same reset
    // and is deferred to the end of the step.
    JoinGame(*driver, false);
    if (animation) animation->Rebind();
    // A hero that died in the middle of a special attack would otherwise come back with the flag
    // set, blocking every hit and never showing its run.
    isInSpecialAttackAnimation = false;
    if (footStepsFx) footStepsFx->Play();
    IngameEvents::HeroRespawned();
}

void HeroController::Dash() {
    if (!dashSpecialAttack) {
        engine::Log::Error("No dash attack config set");
        return;
    }
    // Damage comes before the move, so targets are searched from where the dash starts. A range of
    // 300 then carries the hero 600 forward, less if Move meets an obstacle.
    DealSpecialAttackDamage(*dashSpecialAttack, {});
    Move({2.f * static_cast<float>(dashSpecialAttack->attack.range), 0.f, 0.f});
}

void HeroController::DealMeleeDamage(bool isCrit) {
    if (!unitConfig) return;
    if (!isCrit) {
        UnitController::DealMeleeDamage(unitConfig->attack);
        return;
    }
    if (critSpecialAttack)
        DealSpecialAttackDamage(*critSpecialAttack, critHitFxTemplate);
    else
        engine::Log::Error("No power hit attack config set");
}

void HeroController::DealSpecialAttackDamage(const HeroAttackSpellConfig& spell, const engine::TemplateRef& fxOverride) {
    if (!unitConfig) return;
    // Works on a copy, as the spell config is shared. The spell supplies the range and the other
    // attack values, but its own damage is replaced by the hero's current damage scaled by the
    // spell's multiplier.
    AttackConfig attack = spell.attack;
    attack.damage = TollekIntExtensions::Scale(unitConfig->attack.damage, spell.baseDamageMultiplier);
    UnitController::DealMeleeDamage(attack, fxOverride);
}

void HeroController::FireRanged() {
    const HeroUnitConfig* config = heroConfig();
    if (!config) return;
    // The search refreshes the remembered target box the shot aims at.
    FindTarget(config->heroRangedAttack);
    if (auto* launcher = GetComponentInChildren<ShootingController>(true))
        FireRangedWeapon(*launcher, config->heroRangedAttack);
    else
        engine::Log::Warning("Ranged attack without ShootingController for unit: " + config->name);
}

// Not a pure query: FindTarget also remembers what it finds, so the order of the melee and ranged
// checks decides which target stays remembered.
bool HeroController::HasMeleeTarget() { return unitConfig && FindTarget(unitConfig->attack) != nullptr; }

bool HeroController::HasRangedTarget() {
    const HeroUnitConfig* config = heroConfig();
    // A hero authored without a ranged attack has none (its zero-range melee-like default
    // would otherwise find the units it touches and overwrite the remembered melee target).
    return config && config->heroRangedAttack.isRanged && FindTarget(config->heroRangedAttack) != nullptr;
}

void HeroController::DashFxEmission(bool isEmitting) {
    // Without a dash effect there is nothing to switch; otherwise all particle systems below it
    // are switched together, inactive ones included.
    if (!dashFx) return;
    for (engine::ParticleSystem* particles : dashFx->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (isEmitting)
            particles->Play();
        else
            particles->Stop();
    }
}

} // namespace fern
