#include "common/time/TimeService.h"

#include "engine/assets/FieldIO.h"

#include "engine/core/Clock.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdlib>

namespace fern {

using engine::DateTime;
using engine::DateTimeKind;

FERN_ASSET_IMPL(TimeService)

DateTime TimeService::GetUtcTime() const { return engine::Clock::UtcNow(); }
DateTime TimeService::GetLocalTime() const { return engine::Clock::Now(); }
DateTime TimeService::Today() const { return GetLocalTime().Date(); }
DateTime TimeService::Tommorow() const { return Today().AddDays(1); }

std::string TimeService::WriteGmtTime(const DateTime& dateTime) { return dateTime.ToUniversalTime().ToRfc1123(); }

DateTime TimeService::ReadToLocalTime(const std::string& timeString) {
    DateTime parsed;
    if (!DateTime::TryParse(timeString, parsed)) throw engine::GameError("unparsable time string '" + timeString + "'");
    if (parsed.Kind() == DateTimeKind::Utc) return parsed.ToLocalTime();
    return parsed.WithKind(DateTimeKind::Local);
}

std::string TimeService::TodayAsString() const { return WriteGmtTime(Today()); }
std::string TimeService::NowAsString() const { return WriteGmtTime(GetLocalTime()); }

float TimeService::DurationInSeconds(const DateTime& start, const DateTime& end) {
    return static_cast<float>((end.ToUniversalTime() - start.ToUniversalTime()).TotalSeconds());
}

float TimeService::DurationInMinutes(const DateTime& start, const DateTime& end) {
    return static_cast<float>((end.ToUniversalTime() - start.ToUniversalTime()).TotalMinutes());
}

int TimeService::SecondsRemaining(const DateTime& endTime) const {
    const float seconds = DurationInSeconds(GetLocalTime(), endTime);
    return static_cast<int>(std::floor(seconds + 1.0f));
}

TimeService::MinutesSeconds TimeService::MinutesSecondsRemaining(const DateTime& endTime) const {
    const int s = SecondsRemaining(endTime);
    return {s / 60, s % 60};
}

namespace {
// "{0:00}" of a possibly negative number: at least two digits after the sign.
std::string TwoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}
} // namespace

std::string TimeService::HumanTimeMinutesSecondsRemaining(const DateTime& endTime) const {
    const MinutesSeconds left = MinutesSecondsRemaining(endTime);
    return std::to_string(left.minutes) + ":" + TwoDigits(left.seconds);
}

TimeService::DaysHoursMinutesSeconds TimeService::DayHourMinutesSecondsRemaining(const DateTime& endTime) const {
    const int s = SecondsRemaining(endTime);
    return {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
}

std::string TimeService::HumanTimeDayHourMinutesSecondsRemaining(const DateTime& endTime) const {
    const DaysHoursMinutesSeconds left = DayHourMinutesSecondsRemaining(endTime);
    std::string text;
    if (left.days > 0) text += std::to_string(left.days) + "d ";
    if (left.hours > 0) text += std::to_string(left.hours) + "h ";
    if (left.minutes > 0) text += std::to_string(left.minutes) + "min ";
    if (left.seconds > 0) text += std::to_string(left.seconds) + "s";
    return text;
}

TimeService::HoursMinutes TimeService::TimeTillTomorrow() const {
    const int m = static_cast<int>(std::floor(DurationInMinutes(GetLocalTime(), Tommorow()) + 1.0f));
    return {m / 60, m % 60};
}

int TimeService::DailySeed() const {
    const DateTime today = Today();
    return today.DayOfYear() + today.Year() * 1000;
}

void TimeService::LogClockCheck() const {
    const DateTime today = Today();
    engine::Log::Info("TimeService: today " + today.ToIso8601() + ", stored as '" + WriteGmtTime(today) +
                      "', one month ahead " + today.AddMonths(1).ToIso8601());
}

} // namespace fern
