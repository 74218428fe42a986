#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

#include <string>

namespace fern {

/// The metagame's wall clock and the one definition of how a point in time is stored as text:
/// RFC 1123 in GMT, read back as local time, so a saved timer keeps its meaning when the
/// device's time zone changes. Reads "now" from engine::Clock. No fields, no state.
class TimeService : public engine::Asset {
public:
    struct MinutesSeconds {
        int minutes = 0;
        int seconds = 0;
    };
    struct DaysHoursMinutesSeconds {
        int days = 0;
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
    };
    struct HoursMinutes {
        int hours = 0;
        int minutes = 0;
    };


    engine::DateTime GetUtcTime() const;
    engine::DateTime GetLocalTime() const;
    /// Local midnight of the current local day.
    engine::DateTime Today() const;
    /// Today() plus one day (the name is the stored API's spelling).
    engine::DateTime Tommorow() const;

    /// The value in universal time (a local value is shifted by the zone offset), as
    /// "ddd, dd MMM yyyy HH:mm:ss GMT". Sub-seconds are dropped.
    static std::string WriteGmtTime(const engine::DateTime& dateTime);
    /// Parses a stored time text (and ISO 8601) into local time; a text without a zone is taken
    /// as local already. Throws engine::GameError "unparsable time string '<text>'".
    static engine::DateTime ReadToLocalTime(const std::string& timeString);

    std::string TodayAsString() const;
    std::string NowAsString() const;

    /// Real elapsed time from start to end, in single precision. Both are taken to universal
    /// time first, so a span across a daylight-saving change is not an hour off.
    static float DurationInSeconds(const engine::DateTime& start, const engine::DateTime& end);
    static float DurationInMinutes(const engine::DateTime& start, const engine::DateTime& end);

    /// Remaining time until a local end time, counted in whole seconds as floor(d + 1): 59.2 s
    /// left show as 60, and 0 appears only once the end is up to a second in the past.
    MinutesSeconds MinutesSecondsRemaining(const engine::DateTime& endTime) const;
    /// "{minutes}:{seconds:00}", e.g. "9:06".
    std::string HumanTimeMinutesSecondsRemaining(const engine::DateTime& endTime) const;
    DaysHoursMinutesSeconds DayHourMinutesSecondsRemaining(const engine::DateTime& endTime) const;
    /// "1d 2h 5s": each of "{d}d ", "{h}h ", "{m}min ", "{s}s" only when positive.
    std::string HumanTimeDayHourMinutesSecondsRemaining(const engine::DateTime& endTime) const;
    /// Hours and minutes to the next local midnight, counted up by one minute like the seconds.
    HoursMinutes TimeTillTomorrow() const;
    /// Today()'s year * 1000 + its day of the year; changes at local midnight.
    int DailySeed() const;

    /// For checking the clock by hand: logs today, its stored text and the date a month ahead.
    void LogClockCheck() const;

private:
    int SecondsRemaining(const engine::DateTime& endTime) const;
    FERN_ASSET(TimeService, engine::Asset)
};

} // namespace fern
