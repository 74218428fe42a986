#pragma once
#include <string>

#include "services/analytics/AnalyticsService.h"

namespace fern {

class BuildService;

/// The event analytics service (named events with dimensions and metrics, user properties).
/// This local form records every event it would send in "event-analytics.jsonl" of the data
/// folder; it is ready at once, so nothing that uses it early loses an event.
class EventAnalyticsService : public AnalyticsService {
public:
    EventAnalyticsService() : AnalyticsService("event-analytics.jsonl") {}

    /// Stores the record, subscribes to the bus and sets the "build_type" user property
    /// ("development" for a development build, else "release"; "release" without a build).
    void Initialize(PlayerSaveData& playerSaveData, const BuildService* buildService);

    /// A fixed event for checking the analytics pipeline from a debug control.
    void SendTestEvent();

    /// Level starts and ends, currency spends and gains, the highest level reached (as user
    /// properties), tutorial steps and the cheats being switched on, under the game's and the
    /// SDK's event names.
    void HandleEvent(MetagameEvent& metagameEvent) override;

private:
    void SetUserProperty(const std::string& name, const std::string& value);
};

} // namespace fern
