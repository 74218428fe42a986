#pragma once
#include <string>

#include "common/events/MetagameEventService.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class PlayerSaveData;

/// What the analytics services share: the player's record, a listener on the metagame bus
/// beside the main handlers (from the first initialisation until the service ends), and the
/// local log of what the service would send.
class AnalyticsService : public MetagameEventListener {
public:
    LocalServiceLog log;

    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    bool IsInitialized() const { return isSubscribed; }
    bool IsMainHandler() override { return false; }

protected:
    explicit AnalyticsService(std::string logFileName) : log(std::move(logFileName)) {}

    /// Stores the record and subscribes to the bus once; a later call only changes the record.
    void Subscribe(PlayerSaveData& record);
    /// The record given at initialisation; nullptr before.
    const PlayerSaveData* SaveData() const { return playerSaveData; }

private:
    PlayerSaveData* playerSaveData = nullptr;
    bool isSubscribed = false;
};

} // namespace fern
