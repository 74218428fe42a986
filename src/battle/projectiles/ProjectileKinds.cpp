#include "battle/projectiles/ProjectileKinds.h"

#include <cmath>
#include <numbers>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace fern {

FERN_COMPONENT_IMPL(ShotProjectileController)
FERN_COMPONENT_IMPL(DinoProjectileController)
FERN_COMPONENT_IMPL(NeanderProjectileController)
FERN_COMPONENT_IMPL(BallisticProjectileController)

engine::Rigidbody2D& EnsureProjectileBody(engine::GameObject& object, bool isFalling) {
    // An existing body is returned unchanged; isFalling matters only when one has to be added.
    if (auto* body = object.GetComponent<engine::Rigidbody2D>()) return *body;
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.bodyType = isFalling ? engine::Rigidbody2D::BodyType::Dynamic : engine::Rigidbody2D::BodyType::Kinematic;
    return body;
}

void ShotProjectileController::StartMovement() {
    engine::Rigidbody2D& body = EnsureProjectileBody(gameObject(), false);
    body.gravityScale = 0.f;
    body.velocity = (targetPosition - startPosition).Normalized() * Speed();
}

// Positive degrees turn the unit vector toward the target counterclockwise: (1, 0) at 90 degrees
// becomes about (0, 1).
engine::Vector2 DinoProjectileController::ThrowDirection(engine::Vector2 start, engine::Vector2 target,
                                                         float degrees) {
    engine::Vector2 direction = (target - start).Normalized();
    float radians = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

void DinoProjectileController::StartMovement() {
    float distance = (targetPosition - startPosition).Magnitude();
    float degrees = distance * 10.f / 750.f + static_cast<float>(engine::Random::Range(0, 3));
    engine::Rigidbody2D& body = EnsureProjectileBody(gameObject(), true);
    body.velocity = ThrowDirection(startPosition, targetPosition, degrees) * Speed();
}

engine::AnimationCurve NeanderProjectileController::DefaultArc() {
    engine::AnimationCurve curve;
    curve.property = engine::AnimationCurve::Property::PositionY;
    // The ends at 0 put the arc on its base line there, and the peak of 1 makes maxCurveHeight the
    // height halfway.
    curve.keys = {{0.f, 0.f}, {0.25f, 0.75f}, {0.5f, 1.f}, {0.75f, 0.75f}, {1.f, 0.f}};
    return curve;
}

void NeanderProjectileController::StartMovement() {
    EnsureProjectileBody(gameObject(), false);
}

float NeanderProjectileController::BaseY(float) const { return startPosition.y; }

void NeanderProjectileController::Move() {
    float dx = targetPosition.x - startPosition.x;
    float halfDx = dx / 2.f;
    float root = std::sqrt(maxCurveHeight * maxCurveHeight + halfDx * halfDx);
    // The horizontal share of the speed, signed by the side of the target: halfDx 300 with height
    // 400 gives root 500 and 0.6, so higher arcs advance more slowly. The check avoids dividing by
    // zero.
    float direction = root > 0.00001f ? halfDx / root : 0.f;
    engine::Vector3 position = transform().position();
    position.x += direction * Speed() * engine::Time::deltaTime();
    // A throw straight down has no horizontal progress to measure; it sits at the arc's end.
    float t = dx != 0.f ? (position.x - startPosition.x) / dx : 1.f;
    position.y = BaseY(t) + yAnimCurve.Evaluate(t) * maxCurveHeight;
    transform().SetPosition(position);
    transform().SetRotation(rotationCurve.keys.empty() ? 0.f : rotationCurve.Evaluate(t));
}

void BallisticProjectileController::StartMovement() { EnsureProjectileBody(gameObject(), false); }

// From start height 100 to target height 20, t 0.5 gives 60.
float BallisticProjectileController::BaseY(float t) const {
    return startPosition.y + (targetPosition.y - startPosition.y) * t;
}

} // namespace fern
