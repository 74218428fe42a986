#pragma once
#include "app/events/MetagameEventService.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class PlayerSaveData;

/// The progression analytics service (progression, resource and design events). This local
/// form records what it would send in "progression-analytics.jsonl" of the data folder.
class ProgressionAnalyticsService : public MetagameEventListener {
public:
    LocalServiceLog log{"progression-analytics.jsonl"};

    ProgressionAnalyticsService() = default;
    ~ProgressionAnalyticsService() override;
    ProgressionAnalyticsService(const ProgressionAnalyticsService&) = delete;
    ProgressionAnalyticsService& operator=(const ProgressionAnalyticsService&) = delete;

    /// Stores the record and subscribes to the metagame bus. Again: only the record changes.
    void Initialize(PlayerSaveData& playerSaveData);
    bool IsInitialized() const { return isSubscribed; }

    bool IsMainHandler() override { return false; }
    /// Level starts and ends as progression events, currency changes as resource events.
    void HandleEvent(MetagameEvent& metagameEvent) override;

private:
    PlayerSaveData* playerSaveData = nullptr;
    bool isSubscribed = false;
};

} // namespace fern
