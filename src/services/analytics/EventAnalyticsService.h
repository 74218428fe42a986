#pragma once
#include "app/events/MetagameEventService.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class BuildService;
class PlayerSaveData;

/// The event analytics service (named events with dimensions and metrics, user properties).
/// This local form records every event it would send in "event-analytics.jsonl" of the data
/// folder; it is ready at once, so nothing that uses it early loses an event.
class EventAnalyticsService : public MetagameEventListener {
public:
    LocalServiceLog log{"event-analytics.jsonl"};

    EventAnalyticsService() = default;
    ~EventAnalyticsService() override;
    EventAnalyticsService(const EventAnalyticsService&) = delete;
    EventAnalyticsService& operator=(const EventAnalyticsService&) = delete;

    /// Stores the record, subscribes to the bus and sets the "build_type" user property
    /// ("development" for a development build, else "release"; "release" without a build).
    void Initialize(PlayerSaveData& playerSaveData, const BuildService* buildService);
    bool IsInitialized() const { return isSubscribed; }

    /// A fixed event for checking the analytics pipeline from a debug control.
    void SendTestEvent();

    bool IsMainHandler() override { return false; }
    void HandleEvent(MetagameEvent& metagameEvent) override;

private:
    PlayerSaveData* playerSaveData = nullptr;
    bool isSubscribed = false;
};

} // namespace fern
