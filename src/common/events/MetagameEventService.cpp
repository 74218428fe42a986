#include "common/events/MetagameEventService.h"

namespace fern {

void MetagameEventService::SaveDataWasUpdated() {
    if (ignoreSaveDataUpdates) return;
    if (!isOncePerFrameDispatchingEnabled) {
        SaveDataWasUpdatedEvent event;
        Instance().Send(event);
        return;
    }
    wasSaveDataUpdated = true;
}

void MetagameEventService::DispatchOncePerFrameEvents() {
    if (!wasSaveDataUpdated) return;
    SaveDataWasUpdatedEvent event;
    Instance().Send(event);
    // Cleared only after the send: changes made by the handlers of this very announcement are
    // covered by it and must not cause a second one.
    wasSaveDataUpdated = false;
}

void MetagameEventService::EnableOncePerFrameDispatching(bool isEnabled) { isOncePerFrameDispatchingEnabled = isEnabled; }

void MetagameEventService::DisableSaveDataUpdatedEvents(bool isDisabled) { ignoreSaveDataUpdates = isDisabled; }

} // namespace fern
