#pragma once
#include "app/events/GenericEventService.h"

namespace fern {

/// Base of every audio event: sound effects, jingles and music requests.
struct AudioEvent {
    virtual ~AudioEvent() = default;
};

using AudioEventListener = GenericEventListener<AudioEvent>;

/// The audio bus. It has no main handler.
class AudioEventService : public GenericEventService<AudioEvent, AudioEventService> {
public:
    static constexpr const char* kBusName = "AudioEventService";
};

} // namespace fern
