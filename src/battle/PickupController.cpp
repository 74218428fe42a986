/*
 * Moves a dropped pickup along a sideways slide and a vertical arc, then turns a touch or the end
 * of the level into a pickup request. Start has to fix the drop point, the side and the ground
 * height before Update moves anything. Touches and level-end events only raise
 * IngameEvents::Pickup; the object goes away when a receiver calls PickupAnimated, and wasPickedUp
 * lets that happen once.
 */
#include "battle/PickupController.h"

#include <cmath>

#include "battle/FlyingIconController.h"
#include "battle/IngameEvents.h"
#include "battle/ObjectTags.h"
#include "config/PickupConfig.h"
#include "config/AudioConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

FERN_COMPONENT_IMPL(PickupController)

int PickupController::DrawJumpSide(bool jumpsLeftAndRight) {
    if (!jumpsLeftAndRight) return -1;
    // At weight 2 the draw is 0 or 1, an even chance. At weight 1 it is always 0, so a right jump
    // follows and the weight cannot fall below 1.
    const bool isLeft = engine::Random::Range(0, leftWeight) != 0;
    leftWeight += isLeft ? -1 : 1;
    return isLeft ? -1 : 1;
}

engine::Vector3 PickupController::DropPosition() const { return hasStarted ? dropPosition : transform().position(); }

void PickupController::Start() {
    const engine::Vector3 position = transform().position();
    dropPosition = position;
    const int side = DrawJumpSide(pickupConfig && pickupConfig->jumpsLeftAndRight);
    jumpTargetX = position.x + static_cast<float>(side * engine::Random::Range(kMinJumpDistance, kMaxJumpDistance));
    groundY = position.y;
    jumpTime = 0.f;
    // A duration of 0 has to count as landed, because Update divides by it.
    hasLanded = jumpHeight <= 0.f || jumpDuration <= 0.f;
    hasStarted = true;
}

void PickupController::Update() {
    if (!hasStarted) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 position = transform().position();
    // The slide has its own pace and may go on after the arc has ended.
    if (std::abs(jumpTargetX - position.x) > kLandingTolerance) position.x += (jumpTargetX - position.x) * dt * kSlideRate;
    if (!hasLanded) {
        jumpTime += dt;
        const float t = jumpTime / jumpDuration;
        if (t >= 1.f) {
            position.y = groundY;
            hasLanded = true;
        } else {
            // A parabola that is 0 at t = 0 and t = 1 and peaks halfway: 4 × 120 × 0.5 × 0.5 =
            // 120.
            position.y = groundY + 4.f * jumpHeight * t * (1.f - t);
        }
    }
    transform().SetPosition(position);
}

void PickupController::OnTriggerStay2D(engine::Collider2D& other) {
    if (wasPickedUp || !hasLanded || other.tag() != ObjectTags::Hero) return;
    IngameEvents::Pickup(*this);
}

void PickupController::HandleEvent(IngameEvent& ingameEvent) {
    if (wasPickedUp || !dynamic_cast<const CoinPickupConfig*>(pickupConfig.get())) return;
    if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent))
        IngameEvents::Pickup(*this);
}

void PickupController::PickupAnimated(engine::GameObject* target, std::function<void()> onComplete) {
    if (wasPickedUp) return;
    wasPickedUp = true;
    if (pickupConfig && pickupConfig->pickupSound) SoundPlayback::Play(*pickupConfig->pickupSound, transform().position());
    engine::SpriteRef sprite = icon ? icon->sprite : (pickupConfig ? pickupConfig->icon : engine::SpriteRef{});
    engine::Vector3 start = icon ? icon->transform().position() : transform().position();
    // Runs before Destroy and takes over the callback, so the flight does not depend on the
    // pickup.
    FlyingIconController::Spawn(sprite, start, target, std::move(onComplete));
    engine::Object::Destroy(&gameObject());
}

} // namespace fern
