#include "services/notifications/MobileNotificationsService.h"

#include "common/time/TimeService.h"
#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "save/PlayerSaveData.h"

namespace fern {

void LocalNotificationsPlatform::Initialize() {
    log.Write("initialize", "\"channel\":\"DEFAULT_CHANNEL\"");
}

void LocalNotificationsPlatform::CancelAllNotifications() {
    scheduled.clear();
    log.Write("cancel_all");
}

void LocalNotificationsPlatform::ScheduleNotification(const MobileNotificationConfig& config,
                                                      const engine::DateTime& fireTime) {
    std::erase_if(scheduled, [&](const Scheduled& s) { return s.name == config.name; });
    scheduled.push_back({config.name, fireTime});
    log.Write("schedule", "\"id\":" + std::to_string(MobileNotificationsService::NotificationId(config.name)) +
                              ",\"name\":" + LocalServiceLog::Quote(config.name) +
                              ",\"title\":\"Fernmoor\",\"text\":" + LocalServiceLog::Quote(config.Text()) +
                              ",\"fireTime\":" + LocalServiceLog::Quote(TimeService::WriteGmtTime(fireTime)));
}

MobileNotificationsService::MobileNotificationsService() {
    using Timing = MobileNotificationConfig::Timing;
    notifications = {
        {"Come Back Tomorrow", "The Neanders are back at the egg. Come and defend it!",
         {"notifications", "come-back-tomorrow"}, Timing::Hours, 0, 24},
        {"Come Back In Three Days", "Your dinos miss you.", {"notifications", "come-back-in-three-days"}, Timing::Days, 3, 0},
        {"Energy Full", "Your energy is full again. Time for a battle!", {"notifications", "energy-full"}, Timing::EnergyFull, 0,
         0},
    };
}

void MobileNotificationsService::Initialize(const std::filesystem::path& folder) {
    auto local = std::make_unique<LocalNotificationsPlatform>();
    // The folder must be set before Initialize, which already writes a record.
    local->log.UseFolder(folder);
    local->Initialize();
    platform = std::move(local);
}

void MobileNotificationsService::ScheduleNotifications(const RootConfig& rootConfig) {
    using Timing = MobileNotificationConfig::Timing;
    if (!platform) return;
    const PlayerSaveData* save = rootConfig.playerSaveData.get();
    const bool isFast = save && save->cheats.fastMobileNotifications;
    for (const MobileNotificationConfig& config : notifications) {
        engine::DateTime fireTime = engine::Clock::Now();
        switch (config.timing) {
        case Timing::Hours:
            // With the cheat, 24 hours become 120 seconds, while three days become 15.
            fireTime = isFast ? fireTime.AddSeconds(config.hours * 5.0) : fireTime + engine::TimeSpan::FromHours(config.hours);
            break;
        case Timing::Days:
            fireTime = isFast ? fireTime.AddSeconds(config.days * 5.0) : fireTime + engine::TimeSpan::FromDays(config.days);
            break;
        case Timing::EnergyFull: {
            // Inside the switch, continue moves on to the loop's next reminder, so nothing is
            // scheduled.
            if (!save || !rootConfig.energy) continue;
            const int missing = rootConfig.energy->maxEnergy - save->currency.energy;
            if (missing <= 0) continue;
            const int minutes = missing * rootConfig.energy->refreshTimeInMinutes;
            // Four missing points at 10 minutes each give 40 minutes, or 8 seconds with the cheat.
            // The division is whole-numbered, so a wait under 5 minutes becomes 0 seconds.
            fireTime = isFast ? fireTime.AddSeconds(minutes / 5) : fireTime.AddMinutes(minutes);
            break;
        }
        }
        engine::Log::Info("Scheduled notification " + config.name + " at " + TimeService::WriteGmtTime(fireTime));
        platform->ScheduleNotification(config, fireTime);
    }
}

void MobileNotificationsService::CancelNotifications() {
    if (platform) platform->CancelAllNotifications();
}

int MobileNotificationsService::NotificationId(const std::string& name) {
    // FNV-1a: the same on every run and platform, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended before the XOR.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // Clearing the top bit keeps the id non-negative as an int.
    return static_cast<int>(hash & 0x7fffffff);
}

} // namespace fern
