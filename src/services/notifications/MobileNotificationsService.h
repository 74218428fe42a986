#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "engine/core/DateTime.h"
#include "services/analytics/LocalServiceLog.h"

namespace fern {

class RootConfig;

/// One reminder shown while the player is away.
struct MobileNotificationConfig {
    enum class Timing { Hours = 0, Days = 1, EnergyFull = 2 };
    /// Identifies the reminder; its id is derived from it.
    std::string name;
    /// The fallback text.
    std::string text;
    /// The reminder's text in the player's language (the "notifications" string table).
    LocalizedString textLocalized;
    Timing timing = Timing::Hours;
    int days = 0;
    int hours = 0;

    /// The text shown: the localized one, or the fallback marked as missing.
    std::string Text() const { return LocalizedStringLookup::WithFallback(textLocalized, text); }
};

/// The device side of the reminders.
class NotificationsPlatform {
public:
    virtual ~NotificationsPlatform() = default;
    virtual void Initialize() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ScheduleNotification(const MobileNotificationConfig& config, const engine::DateTime& fireTime) = 0;
};

/// The local platform: the scheduled reminders are records, kept in "notifications.jsonl" of
/// the data folder as they are scheduled and cancelled.
class LocalNotificationsPlatform : public NotificationsPlatform {
public:
    struct Scheduled {
        std::string name;
        engine::DateTime fireTime;
    };
    LocalServiceLog log{"notifications.jsonl"};
    std::vector<Scheduled> scheduled;

    void Initialize() override;
    void CancelAllNotifications() override;
    void ScheduleNotification(const MobileNotificationConfig& config, const engine::DateTime& fireTime) override;
};

/// Schedules the reminders when the game loses focus and cancels them when it comes back.
class MobileNotificationsService {
public:
    /// The reminders, in the order they are scheduled: a day away, three days away, and energy
    /// full again.
    std::vector<MobileNotificationConfig> notifications;

    MobileNotificationsService();

    /// Creates the local platform and initialises it; `folder` receives its records.
    void Initialize(const std::filesystem::path& folder = {});
    /// Nothing without a platform. The energy reminder is left out when energy is full: it fires
    /// after the missing energy times the refill period (the point already under way is not
    /// counted). The fast-notifications cheat turns hours and days into seconds (times 5) and
    /// divides the energy wait by 5, in seconds.
    void ScheduleNotifications(const RootConfig& rootConfig);
    /// Cancels through the platform when there is one.
    void CancelNotifications();
    bool HasPlatformImplementation() const { return platform != nullptr; }
    NotificationsPlatform* Platform() const { return platform.get(); }
    /// Replaces the platform (tests).
    void UsePlatform(std::unique_ptr<NotificationsPlatform> newPlatform) { platform = std::move(newPlatform); }

    /// A stable id from the reminder's name, so rescheduling replaces the reminder.
    static int NotificationId(const std::string& name);

private:
    std::unique_ptr<NotificationsPlatform> platform;
};

} // namespace fern
