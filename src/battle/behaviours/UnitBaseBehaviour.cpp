/*
 * Ties an animator state to the unit it animates. Entering the state finds the unit and its event
 * relay and subscribes; attack, wind-up and special-attack events then reach the virtual hooks
 * until the state is left or the behaviour destroyed. An override of OnStateEnter or OnStateExit
 * has to call the version here, or the hooks stay silent or the subscription outlasts the visit.
 */
#include "battle/behaviours/UnitBaseBehaviour.h"

#include "battle/UnitController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace fern {

UnitBaseBehaviour::~UnitBaseBehaviour() { Unsubscribe(); }

void UnitBaseBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    // A second entry without an exit in between would otherwise leave two subscriptions and run
    // the hooks twice per event.
    Unsubscribe();
    animation = &animator;
    unit = animator.GetComponentInParent<UnitController>();
    animationEvents = unit ? unit->AnimationEvents() : nullptr;
    // Covers an animator with no unit above it and a unit that has no relay of its own.
    if (!animationEvents) animationEvents = animator.GetComponentInParent<CharacterAnimationEvents>();
    layerIndex = layer;
    if (animationEvents) {
        animationEvents->OnAnimationEvent.Add(
            [this](CharacterAnimationEvents::Event e) { HandleAnimationEvent(e); }, this);
        // Kept apart from the public raw pointer, so that Unsubscribe reaches the relay actually
        // subscribed to.
        subscribedEvents = animationEvents;
        isSubscribed = true;
    }
}

void UnitBaseBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) { Unsubscribe(); }

void UnitBaseBehaviour::Unsubscribe() {
    if (!isSubscribed) return;
    // The handle gives null once the relay is destroyed; then only our own state needs clearing.
    if (CharacterAnimationEvents* events = subscribedEvents.Get()) events->OnAnimationEvent.Remove(this);
    subscribedEvents = nullptr;
    isSubscribed = false;
}

void UnitBaseBehaviour::HandleAnimationEvent(CharacterAnimationEvents::Event event) {
    using Event = CharacterAnimationEvents::Event;
    switch (event) {
    case Event::Attack:
        if (animation && !animation->IsInTransition(layerIndex)) HandleAttackEvent();
        break;
    case Event::WindUpSound: HandleWindupEvent(); break;
    case Event::SpecialAttack: HandleSpecialAttackEvent(); break;
    default: break;
    }
}

bool UnitBaseBehaviour::HasAnimationEvent(const engine::Animator& animator, int layer,
                                          CharacterAnimationEvents::Event event) {
    // During a blend the incoming clip counts as well as the current one; either may be null.
    for (const engine::AnimationClip* clip : {animator.GetCurrentClip(layer), animator.GetNextClip(layer)}) {
        if (!clip) continue;
        for (const auto& e : clip->events)
            if (e.function == CharacterAnimationEvents::kFunctionName && e.intParameter == static_cast<int>(event))
                return true;
    }
    return false;
}

} // namespace fern
