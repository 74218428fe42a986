#pragma once
// A projectile in flight: it carries one attack from a launcher to a target point. It takes the
// first living enemy it touches as its pending target and damages it after the authored impact
// delay, or bursts on the floor; area attacks do their damage where the projectile bursts. The
// subclasses only decide how it moves.
#include <optional>

#include "common/utils/BasicTimer.h"
#include "battle/projectiles/TimedValue.h"
#include "config/UnitConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace fern {

class GameController;
class UnitController;

class ProjectileController : public engine::Component {
public:
    /// Effect at the burst point or on the hit unit.
    engine::TemplateRef splashTemplate;
    /// The effect on a hit unit is parented to it and destroyed with it.
    bool attachToTarget = false;
    /// Effect used instead of splashTemplate when no unit was hit.
    engine::TemplateRef missTemplate;
    /// The attack carried (given by the launcher).
    AttackConfig attackConfig;
    /// Level driver for area damage (given by the launcher; not owned).
    GameController* gameController = nullptr;
    /// Side of the shooter, from the moment the projectile exists: the dinos' by default, the
    /// Neanders' for their stones, authored for ballistic ones.
    Faction shootersFaction = Faction::Dinos;
    engine::Vector2 targetPosition;
    engine::Vector2 startPosition;
    /// y of the floor for this projectile; the launcher may override it.
    float floorHeight = -200.f;
    bool hasAlreadySplashed = false;
    /// The pending target (a UnitController, read through PendingTarget()) and the delay
    /// (authored duration) before it is damaged.
    TimedValue<engine::Handle<engine::Component>> impactTimer;
    /// Seconds the burst projectile lingers before it is destroyed.
    float fadeoutDuration = 1.f;
    /// Hide every sprite of the projectile when it bursts.
    bool deactivateSpritesOnSplash = true;

    FERN_COMPONENT(ProjectileController, engine::Component, splashTemplate, attachToTarget, missTemplate, floorHeight,
                   impactTimer, fadeoutDuration, deactivateSpritesOnSplash)

    /// Hands the projectile its flight: called by the launcher right after instantiating it,
    /// before its first frame.
    void Launch(GameController* driver, engine::Vector2 target, const AttackConfig& attack,
                std::optional<float> floorHeightOverride);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// The attack's projectileSpeed, or 5 for a projectile that was never given an attack.
    float Speed() const;
    bool HasAttack() const { return hasAttack; }
    /// The unit that will be damaged when the impact delay is over; nullptr when none.
    UnitController* PendingTarget() const;
    /// Bursts once: fade-out, hidden sprites, camera shake, area damage, effect and sound.
    void Splash(UnitController* target);

protected:
    /// First frame: the side and the initial velocity.
    virtual void StartMovement() = 0;
    /// Every frame until the burst.
    virtual void Move() {}
    /// Every frame after the burst; by default halts the physics body.
    virtual void Stop();

private:
    void DamageTarget(UnitController& target);
    bool IsSkipped(const UnitController& unit) const;

    bool hasAttack = false;
    BasicTimer fadeoutTimer;
};

} // namespace fern
