#pragma once
// Helpers for save-record tests: counting change announcements on the metagame bus.
#include "common/events/MetagameEventService.h"

namespace fern::test {

/// Subscribes to the metagame bus for its lifetime and counts save-data announcements. Puts the
/// bus in its plain form first: announcements sent at once, none suppressed.
class AnnouncementCounter : public MetagameEventListener {
public:
    AnnouncementCounter() {
        MetagameEventService::ignoreSaveDataUpdates = false;
        MetagameEventService::isOncePerFrameDispatchingEnabled = false;
        MetagameEventService::wasSaveDataUpdated = false;
        MetagameEventService::Instance().AddListener(*this);
    }
    ~AnnouncementCounter() override { MetagameEventService::Instance().RemoveListener(*this); }
    AnnouncementCounter(const AnnouncementCounter&) = delete;
    AnnouncementCounter& operator=(const AnnouncementCounter&) = delete;

    void HandleEvent(MetagameEvent& event) override {
        if (dynamic_cast<SaveDataWasUpdatedEvent*>(&event)) ++count;
    }
    /// Announcements since the last call.
    int Take() {
        const int taken = count;
        count = 0;
        return taken;
    }

private:
    int count = 0;
};

} // namespace fern::test
