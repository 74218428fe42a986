#include <gtest/gtest.h>

#include <memory>

#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "engine/core/Clock.h"
#include "save/PlayerSaveData.h"
#include "services/notifications/MobileNotificationsService.h"

namespace fern {
namespace {

TEST(MobileNotificationsServiceTest, TheEnergyReminderFiresWhenEnergyIsFullAgain) {
    struct Case {
        int energy;
        bool isFast;
        /// Seconds from now; -1: not scheduled.
        double expectedSeconds;
    };
    const Case cases[] = {
        {5, false, -1},      // full: nothing to remind of
        {7, false, -1},      // above the maximum (gifts): nothing either
        {2, false, 3 * 20 * 60.0},
        {2, true, 3 * 20 / 5},  // the fast-notifications cheat: (missing × minutes) ÷ 5, in seconds
    };
    const engine::DateTime now = engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc);
    engine::ScopedClockOverride clock(now);
    for (const Case& c : cases) {
        SCOPED_TRACE("energy " + std::to_string(c.energy) + (c.isFast ? " fast" : ""));
        RootConfig root;
        root.energy = std::make_shared<EnergyConfig>();
        root.energy->maxEnergy = 5;
        root.energy->refreshTimeInMinutes = 20;
        root.playerSaveData = std::make_shared<PlayerSaveData>();
        root.playerSaveData->currency.energy = c.energy;
        root.playerSaveData->cheats.fastMobileNotifications = c.isFast;
        MobileNotificationsService service;
        service.notifications = {{"Energy Full", "Full!", {"notifications", "energy-full"}, MobileNotificationConfig::Timing::EnergyFull, 0, 0}};
        service.Initialize();
        service.ScheduleNotifications(root);
        auto& platform = dynamic_cast<LocalNotificationsPlatform&>(*service.Platform());
        if (c.expectedSeconds < 0) {
            EXPECT_TRUE(platform.scheduled.empty());
            continue;
        }
        ASSERT_EQ(platform.scheduled.size(), 1u);
        EXPECT_DOUBLE_EQ((platform.scheduled[0].fireTime.ToUniversalTime() - now).TotalSeconds(), c.expectedSeconds);
    }
}

TEST(MobileNotificationsServiceTest, RescheduledRemindersReplaceTheirEarlierSelvesAndCancelRemovesAll) {
    RootConfig root;
    root.playerSaveData = std::make_shared<PlayerSaveData>();
    MobileNotificationsService service;
    service.ScheduleNotifications(root);  // no platform yet: nothing, no crash
    service.Initialize();
    service.ScheduleNotifications(root);
    service.ScheduleNotifications(root);
    auto& platform = dynamic_cast<LocalNotificationsPlatform&>(*service.Platform());
    EXPECT_EQ(platform.scheduled.size(), 2u) << "hours and days reminders, once each; no energy config";
    EXPECT_NE(platform.log.Lines().back().find("\"text\":\"Your dinos miss you.\""), std::string::npos)
        << "the reminder's text comes from the string table: " << platform.log.Lines().back();
    EXPECT_EQ(MobileNotificationsService::NotificationId("Energy Full"),
              MobileNotificationsService::NotificationId("Energy Full"));
    EXPECT_NE(MobileNotificationsService::NotificationId("Energy Full"),
              MobileNotificationsService::NotificationId("Come Back Tomorrow"));
    service.CancelNotifications();
    EXPECT_TRUE(platform.scheduled.empty());
}

} // namespace
} // namespace fern
