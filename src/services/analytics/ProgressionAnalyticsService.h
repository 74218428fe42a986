#pragma once
#include "services/analytics/AnalyticsService.h"

namespace fern {

/// The progression analytics service (progression, resource and design events). This local
/// form records what it would send in "progression-analytics.jsonl" of the data folder.
class ProgressionAnalyticsService : public AnalyticsService {
public:
    ProgressionAnalyticsService() : AnalyticsService("progression-analytics.jsonl") {}

    /// Stores the record and subscribes to the metagame bus. Again: only the record changes.
    void Initialize(PlayerSaveData& playerSaveData);

    /// Level starts and ends as progression events, currency changes as resource events.
    void HandleEvent(MetagameEvent& metagameEvent) override;
};

} // namespace fern
