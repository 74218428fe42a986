#pragma once
#include <filesystem>

#include "services/ads/AdsService.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/ProgressionAnalyticsService.h"
#include "services/cloud/CloudServicesCore.h"
#include "services/notifications/MobileNotificationsService.h"
#include "services/remote/RemoteConfigService.h"

namespace fern {

/// The platform services of one run, in their local forms. They live beside the engine for the
/// whole run; start-up ("App Scene") initialises them.
struct PlatformServices {
    ProgressionAnalyticsService progressionAnalytics;
    EventAnalyticsService eventAnalytics;
    MobileNotificationsService notifications;
    CloudServicesCore cloud;
    AdsService ads;
    RemoteConfigService remoteConfig;

    /// The data folder the services record to; empty: nothing is written to disk.
    void UseFolder(const std::filesystem::path& folder) {
        dataFolder = folder;
        progressionAnalytics.log.UseFolder(folder);
        eventAnalytics.log.UseFolder(folder);
        cloud.log.UseFolder(folder);
        ads.log.UseFolder(folder);
        remoteConfig.log.UseFolder(folder);
    }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

private:
    std::filesystem::path dataFolder;
};

} // namespace fern
