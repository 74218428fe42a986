#include "battle/CharacterAnimationEvents.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFieldIO.h"

namespace fern {

FERN_COMPONENT_IMPL(CharacterAnimationEvents)

CharacterAnimationEvents::~CharacterAnimationEvents() = default;

void CharacterAnimationEvents::Awake() {
    engine::Animator* found = GetComponentInChildren<engine::Animator>(true);
    if (!found) return;
    animator = found;
    found->onAnimationEvent.Add([this](const std::string& function, int parameter) { OnClipEvent(function, parameter); },
                                this);
}

void CharacterAnimationEvents::OnDestroy() {
    if (engine::Animator* found = animator.Get()) found->onAnimationEvent.Remove(this);
}

void CharacterAnimationEvents::OnClipEvent(const std::string& function, int parameter) {
    // Clip events reach the animator's receivers only while this component is active; keep
    // the same rule for the relay.
    if (function == kFunctionName && IsActiveAndEnabled()) TriggerAnimationEvent(static_cast<Event>(parameter));
}

} // namespace fern
