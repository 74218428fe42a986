#pragma once
// The movement rules of projectiles. Each kind is a few lines on top of ProjectileController,
// so they share one header.
#include "battle/projectiles/ProjectileController.h"
#include "engine/animation/AnimationClip.h"

namespace fern::engine {
class GameObject;
class Rigidbody2D;
}

namespace fern {

/// The dinos' straight shot: no gravity, the velocity towards the target is set once.
class ShotProjectileController : public ProjectileController {
public:
    FERN_COMPONENT(ShotProjectileController, ProjectileController)

protected:
    void StartMovement() override;
};

/// The dinos' physics throw: launched towards the target, tilted upwards by distance × 10 / 750
/// plus 0 to 2 whole degrees, then left to the body's gravity.
class DinoProjectileController : public ProjectileController {
public:
    FERN_COMPONENT(DinoProjectileController, ProjectileController)

    /// The launch direction: towards the target, turned counter-clockwise by `degrees`.
    static engine::Vector2 ThrowDirection(engine::Vector2 start, engine::Vector2 target, float degrees);

protected:
    void StartMovement() override;
};

/// The Neanders' scripted arc: x advances at the speed scaled by the arc's horizontal share,
/// y follows yAnimCurve(t) × maxCurveHeight over the start height, the rotation rotationCurve(t).
class NeanderProjectileController : public ProjectileController {
public:
    // The side is known from the moment the stone exists: the physics may pair it with the unit
    // it leaves from before it starts.
    NeanderProjectileController() { shootersFaction = Faction::Neander; }

    float maxCurveHeight = 400.f;
    /// Height share over the flight (t from 0 at the start to 1 at the target's x).
    engine::AnimationCurve yAnimCurve = DefaultArc();
    /// Degrees about z over the flight.
    engine::AnimationCurve rotationCurve;

    FERN_COMPONENT(NeanderProjectileController, ProjectileController, maxCurveHeight, yAnimCurve, rotationCurve)

    /// 0 at both ends, 1 in the middle.
    static engine::AnimationCurve DefaultArc();

protected:
    void StartMovement() override;
    void Move() override;
    /// The height of the arc's base line at t.
    virtual float BaseY(float t) const;
};

/// The same arc, but its base line runs from the start height to the target's height; the side
/// is authored.
class BallisticProjectileController : public NeanderProjectileController {
public:
    BallisticProjectileController() { shootersFaction = Faction::Dinos; }

    FERN_COMPONENT(BallisticProjectileController, NeanderProjectileController, shootersFaction)

protected:
    void StartMovement() override;
    float BaseY(float t) const override;
};

/// The physics body of a projectile, added when the template has none (contacts need one).
engine::Rigidbody2D& EnsureProjectileBody(engine::GameObject& object, bool isFalling);

} // namespace fern
