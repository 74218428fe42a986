#pragma once
// Something dropped on the battlefield for the hero to collect. When it appears it jumps in an
// arc to a landing spot to its left or right and can be collected once it has landed: a
// collider tagged "Hero" that keeps touching it sends PickupEvent (every frame, until a
// receiver takes it with PickupAnimated; an apple at the tree's limit stays on the ground and
// can be collected later). Uncollected coins collect themselves when the level ends.
#include <functional>

#include "common/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class GameObject;
class SpriteRenderer;
} // namespace fern::engine

namespace fern {

class PickupConfig;

class PickupController : public IngameEventListenerComponent {
public:
    /// The half-open range of the jump's horizontal distance.
    static constexpr int kMinJumpDistance = 100;
    static constexpr int kMaxJumpDistance = 200;
    /// Closer than this to its landing spot the pickup stops sliding.
    static constexpr float kLandingTolerance = 5.f;
    /// The share of the remaining distance slid per second (an easing slide).
    static constexpr float kSlideRate = 1.3f;

    /// What it is; the level driver sets it to the dropped config.
    engine::Ref<PickupConfig> pickupConfig;
    /// The drawn icon; its sprite and position start the flying icon. Optional.
    engine::SpriteRenderer* icon = nullptr;
    bool wasPickedUp = false;
    /// Where the jump lands (x).
    float jumpTargetX = 0.f;
    /// Height and duration of the jump's arc (authored; 0 height lands at once).
    float jumpHeight = 120.f;
    float jumpDuration = 0.5f;
    /// Shared by all pickups: the odds of the next left jump are (leftWeight - 1) / leftWeight.
    /// It falls after a left jump and rises after a right one, so sides alternate more often
    /// than chance would have them. Every battle starts from kFirstLeftWeight.
    static constexpr int kFirstLeftWeight = 2;
    static inline int leftWeight = kFirstLeftWeight;

    FERN_COMPONENT(PickupController, IngameEventListenerComponent, pickupConfig, icon, jumpHeight, jumpDuration)

    /// Picks the side and the landing spot.
    void Start() override;
    /// Slides towards the landing spot and follows the arc.
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// LevelWonEvent / LevelLostEvent: an uncollected coin collects itself.
    void HandleEvent(IngameEvent& ingameEvent) override;

    /// Where it was dropped (the start of its jump); its position until its first frame.
    engine::Vector3 DropPosition() const;
    /// The jump's arc is over: the hero can collect it.
    bool HasLanded() const { return hasLanded; }
    /// Marks it as picked up, plays its sound, flies its icon to `target` and destroys the
    /// pickup at once; `onComplete` runs when the icon arrives (at once without a target).
    void PickupAnimated(engine::GameObject* target, std::function<void()> onComplete);

    /// -1 (left) or +1 (right) for the next jump, by the shared weight (which it updates).
    static int DrawJumpSide(bool jumpsLeftAndRight);

private:
    engine::Vector3 dropPosition;
    float groundY = 0.f;
    float jumpTime = 0.f;
    bool hasStarted = false;
    bool hasLanded = false;
};

} // namespace fern
