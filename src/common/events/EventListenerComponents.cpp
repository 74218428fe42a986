#include "common/events/EventListenerComponents.h"

#include "engine/tasks/Awaitables.h"

namespace fern {

void MetagameEventListenerComponent::OnEnable() {
    if (isListening) return; // kept listening while disabled: not subscribed a second time
    MetagameEventService::Instance().AddListener(*this);
    isListening = true;
}

void MetagameEventListenerComponent::OnDisable() {
    if (!isListening || keepListeningWhileDisabled) return;
    MetagameEventService::Instance().RemoveListener(*this);
    isListening = false;
}

void MetagameEventListenerComponent::OnDestroy() {
    if (!isListening) return;
    MetagameEventService::Instance().RemoveListener(*this);
    isListening = false;
}

engine::Task DispatchMetagameEventsAtEndOfFrames() {
    for (;;) {
        co_await engine::EndOfFrame();
        MetagameEventService::DispatchOncePerFrameEvents();
    }
}

} // namespace fern
