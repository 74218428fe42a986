#pragma once
#include "common/events/GenericEventService.h"

namespace fern {

/// Base of every battle event: player actions and battle happenings.
struct IngameEvent {
    virtual ~IngameEvent() = default;
};

using IngameEventListener = GenericEventListener<IngameEvent>;

/// The ingame bus. It has no main handler; the level driver is an ordinary listener.
/// The send operation of each event kind lives with the event's declaration.
class IngameEventService : public GenericEventService<IngameEvent, IngameEventService> {
public:
    static constexpr const char* kBusName = "IngameEventService";
};

} // namespace fern
