/*
 * Ties the bus subscription to the service's lifetime, with isSubscribed preventing both double
 * registration and removal of a listener never added.
 */
#include "services/analytics/AnalyticsService.h"

namespace fern {

AnalyticsService::~AnalyticsService() {
    if (isSubscribed) MetagameEventService::Instance().RemoveListener(*this);
}

void AnalyticsService::Subscribe(PlayerSaveData& record) {
    playerSaveData = &record;
    if (!isSubscribed) MetagameEventService::Instance().AddListener(*this);
    isSubscribed = true;
}

} // namespace fern
