#pragma once
#include "common/events/GenericEventService.h"

namespace fern {

/// Base of every metagame event: requests and notices of the metagame.
struct MetagameEvent {
    virtual ~MetagameEvent() = default;
};

/// The player record changed; the record saves itself on it.
struct SaveDataWasUpdatedEvent : MetagameEvent {};

using MetagameEventListener = GenericEventListener<MetagameEvent>;

/// The metagame bus. Its one main handler is the metagame controller, so every window, panel and
/// service sees the player record after the controller has applied an event.
///
/// Save-data change announcements are sent at once, or, while once-per-frame dispatching is on
/// (a metagame controller is enabled), coalesced into one announcement at the end of the frame.
class MetagameEventService : public GenericEventService<MetagameEvent, MetagameEventService> {
public:
    static constexpr const char* kBusName = "MetagameEventService";

    /// A save-data change is pending and not yet announced.
    static inline bool wasSaveDataUpdated = false;
    /// Save-data change announcements are dropped entirely (not announced now or later).
    static inline bool ignoreSaveDataUpdates = false;
    /// Save-data change announcements are coalesced and sent once per frame.
    static inline bool isOncePerFrameDispatchingEnabled = false;

    /// Announces that the persistent player record changed.
    static void SaveDataWasUpdated();
    /// Sends the coalesced announcement, if one is pending; clears it after the send returns.
    static void DispatchOncePerFrameEvents();
    static void EnableOncePerFrameDispatching(bool isEnabled);
    static void DisableSaveDataUpdatedEvents(bool isDisabled);
};

} // namespace fern
