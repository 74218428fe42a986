#pragma once
#include <filesystem>
#include <memory>

#include "services/ads/AdsService.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/ProgressionAnalyticsService.h"
#include "services/cloud/CloudServicesCore.h"
#include "services/links/DesktopLinkOpener.h"
#include "services/links/RecordingLinkOpener.h"
#include "services/localization/LocalLocalizationService.h"
#include "services/notifications/MobileNotificationsService.h"
#include "services/remote/RemoteConfigService.h"

namespace fern::engine {
class Window;
}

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
    LocalLocalizationService localization;
    /// Links are recorded unless UseDesktopLinks was called: headless runs and tests must never
    /// start a browser.
    RecordingLinkOpener recordedLinks;
    /// The game's window for the settings menu's full-screen switch; none when headless.
    engine::Window* window = nullptr;

    /// The windowed game opens links with the desktop's browser.
    void UseDesktopLinks() { desktopLinks = std::make_unique<DesktopLinkOpener>(); }
    LinkOpener& Links() { return desktopLinks ? static_cast<LinkOpener&>(*desktopLinks) : recordedLinks; }

    /// The data folder the services record to; empty: nothing is written to disk.
    void UseFolder(const std::filesystem::path& folder) {
        dataFolder = folder;
        progressionAnalytics.log.UseFolder(folder);
        eventAnalytics.log.UseFolder(folder);
        cloud.log.UseFolder(folder);
        ads.log.UseFolder(folder);
        remoteConfig.log.UseFolder(folder);
        recordedLinks.log.UseFolder(folder);
    }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

private:
    std::filesystem::path dataFolder;
    std::unique_ptr<DesktopLinkOpener> desktopLinks;
};

} // namespace fern
