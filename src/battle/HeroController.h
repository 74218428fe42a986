#pragma once
#include <optional>

#include "battle/UnitController.h"

namespace fern {

class HeroUnitConfig;
class TouchPanel;

/// The unit the player steers. It is a dino-side unit; losing it never loses the level: it
/// falls, sleeps, heals back up and respawns.
class HeroController : public UnitController {
public:
    /// The shield object; the hero is shielded while it is active.
    engine::GameObject* shieldFx = nullptr;
    /// During a dash or power hit: no steering, no damage taken.
    bool isInSpecialAttackAnimation = false;
    /// Where the hero is put when its death animation ends (the driver's respawn point).
    std::optional<engine::Vector3> respawnPosition;
    /// Touch input that steers the hero.
    TouchPanel* touchPanel = nullptr;
    float secondWindCooldown = 0.f;
    float secondWindDuration = 0.f;

    FERN_COMPONENT(HeroController, UnitController, shieldFx)

    bool IsHero() const override { return true; }
    bool HasShield() const override;
    bool IsImmuneToDamage() const { return isInSpecialAttackAnimation || HasShield(); }
    const HeroUnitConfig* heroConfig() const;

    /// Base death, then HeroDiedEvent.
    void Die() override;
    /// The end of the death animation: effects stop and the hero moves to its respawn point
    /// (no fade-out; the object stays).
    void HandleDiedAnimationEvent() override;
    /// The hero's attacks come from its state behaviours, not from clip events.
    void HandleAttackAnimationEvent(bool isSpecialAttackEvent) override {}
    /// Joins the game again (full health) and sends HeroRespawnedEvent.
    void Respawn();
    /// CastSpellAction while alive: the spells in play are cast through HeroSpellCaster.
    void HandleEvent(IngameEvent& ingameEvent) override;
};

} // namespace fern
