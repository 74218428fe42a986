#pragma once
// The unit the player steers. It is a dino-side unit; losing it never loses the level: it
// falls, sleeps, heals back up and respawns.
//
// Steering: every frame, before the unit step, the hero sets its state machine's "Run" and
// "Backwards" from the touch panel (a touch more than kTouchDeadZone away from the hero), else
// from the steering axis (SetSteering, or the keyboard's horizontal axis when that is 0). The
// run states of the state machine (HeroRunBehaviour) then move it through Move, which stops it
// at the first enemy obstacle ahead. Attacks, the dash, the power hit, sleeping and waking up
// are state behaviours in battle/hero/, calling into this component.
#include <optional>

#include "battle/UnitController.h"
#include "engine/assets/ResourceRef.h"

namespace fern::engine {
class ParticleSystem;
}

namespace fern {

class HeroAttackSpellConfig;
class HeroUnitConfig;
class ShieldFX;
class SpellConfig;
class TouchPanel;

class HeroController : public UnitController {
public:
    /// A touch nearer to the hero than this (in x) does not make it run.
    static constexpr float kTouchDeadZone = 50.f;
    /// Below this share of its maximum health a hit on the hero flashes the damage vignette.
    static constexpr float kVignetteHealthShare = 0.35f;
    /// The asset names that pick the special attack a hero attack spell performs.
    static constexpr const char* kPowerHitSpellName = "Power Hit Hero Attack Spell";
    static constexpr const char* kDashSpellName = "Dash Hero Attack Spell";

    /// Footsteps; stopped on death, restarted on respawn. Optional.
    engine::ParticleSystem* footStepsFx = nullptr;
    /// The shield object (with a ShieldFX); the hero is shielded while it is active.
    engine::GameObject* shieldFx = nullptr;
    /// Particle systems below this object emit only during a dash. Optional.
    engine::GameObject* dashFx = nullptr;
    /// Attached at the feet of the hero while it sleeps and of every unit its heal spell heals.
    engine::TemplateRef healFxTemplate;
    /// Hit effect of the power hit.
    engine::TemplateRef critHitFxTemplate;
    /// The dash / power hit being performed (set when the spell is cast).
    engine::Ref<HeroAttackSpellConfig> dashSpecialAttack;
    engine::Ref<HeroAttackSpellConfig> critSpecialAttack;
    /// During a dash or power hit: no steering, no damage taken.
    bool isInSpecialAttackAnimation = false;
    /// Where the hero is put when its death animation ends (the driver's respawn point).
    std::optional<engine::Vector3> respawnPosition;
    /// Touch input that steers the hero (may be null).
    TouchPanel* touchPanel = nullptr;
    /// Seconds until a second wind may happen again.
    float secondWindCooldown = 0.f;
    /// Remaining seconds of the running second wind's invincibility.
    float secondWindDuration = 0.f;

    FERN_COMPONENT(HeroController, UnitController, footStepsFx, shieldFx, dashFx, healFxTemplate, critHitFxTemplate)

    // ---- engine callbacks ----

    /// Finds the shield (a ShieldFX below the hero) when the template did not name it.
    void Awake() override;
    /// Steering and the second-wind timers, then the unit step.
    void Update() override;
    /// CastSpellAction while alive: CastSpell.
    void HandleEvent(IngameEvent& ingameEvent) override;

    // ---- steering ----

    /// The steering axis used while the touch panel has no touch, like the keyboard's
    /// horizontal axis: > 0 runs forward (right), < 0 backwards (left), 0 hands steering back to
    /// the keyboard. Values are only compared with 0. The player bot steers through this.
    void SetSteering(float axis) { steeringAxis = axis; }
    float Steering() const { return steeringAxis; }
    /// The axis the hero follows without a touch: SetSteering's, else the keyboard's.
    float SteeringAxis() const;

    // ---- state ----

    bool IsHero() const override { return true; }
    bool HasShield() const override;
    /// The ShieldFX of the shield object, or nullptr.
    ShieldFX* Shield() const;
    bool IsImmuneToDamage() const { return isInSpecialAttackAnimation || HasShield(); }
    bool IsInSpecialAttackAnimation() const { return isInSpecialAttackAnimation; }
    const HeroUnitConfig* heroConfig() const;

    // ---- overrides of the unit ----

    /// No damage (an empty report) during a special attack or while shielded; a shielded hero's
    /// shield plays its hit and a unit that struck it is staggered. Otherwise the unit rules.
    DamageReport ReceiveAttack(const AttackConfig& attack, UnitController* attacker) override;
    /// A blow that would kill starts a second wind when its cooldown has run out; while the
    /// second wind lasts, blows leave at least 1 hit point. Low health flashes the vignette.
    void ReceiveDamage(int damage, int extraDamage) override;
    /// Base death, footsteps off, HeroDiedEvent.
    void Die() override;
    /// The end of the death animation: effects stop and the hero moves to its respawn point
    /// (no fade-out; the object stays).
    void HandleDiedAnimationEvent() override;
    /// The hero's attacks come from its state behaviours, not from the unit's clip events.
    void HandleAttackAnimationEvent(bool isSpecialAttackEvent) override {}
    /// Forward steps (+x) end at the first enemy obstacle ahead: the step, rounded to an
    /// integer, is the range searched, and the step is cut to the gap. Backward steps are not
    /// cut by obstacles. A step that would leave the playable strip is not taken.
    void Move(engine::Vector3 velocity) override;

    // ---- actions ----

    /// Plays the spell's cast sound and carries it out (the hero attack spells set the power
    /// hit or dash going; the others through HeroSpellCaster).
    void CastSpell(const engine::Ref<SpellConfig>& spell);
    /// By the spell's asset name: remembers it as the power hit ("Crit") or the dash ("Dash")
    /// and sets that trigger. False (and nothing happens) for any other name.
    bool TriggerHeroSpecialAttack(const engine::Ref<HeroAttackSpellConfig>& spell);
    /// Joins the game again at full health, restarts the footsteps, sends HeroRespawnedEvent;
    /// nothing without a driver or once the level is completed.
    /// Safe to call from a state behaviour: the state machine restarts after its step.
    void Respawn();
    /// The dash: special attack damage, then forward by twice the dash's range (cut at
    /// obstacles). Logs "No dash attack config set" without a dash spell.
    void Dash();
    using UnitController::DealMeleeDamage;
    /// A normal melee hit with `attack`, or (isCrit) the power hit.
    void DealMeleeDamage(bool isCrit);
    /// The spell's attack with the hero's patched melee damage scaled by the spell's
    /// baseDamageMultiplier, dealt as melee damage with `fxOverride` as hit effect.
    void DealSpecialAttackDamage(const HeroAttackSpellConfig& spell, const engine::TemplateRef& fxOverride);
    /// Fires the ranged attack through the hero's ShootingController at the target found now.
    void FireRanged();
    bool HasMeleeTarget();
    bool HasRangedTarget();
    /// Turns the emission of the dash particle systems on or off.
    void DashFxEmission(bool isEmitting);

private:
    float steeringAxis = 0.f;
};

} // namespace fern
