#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace fern::engine {

/// Whether a DateTime names a universal instant, a wall-clock reading in the current TZ, or
/// neither. Arithmetic ignores the kind; only the conversions look at it.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// Numbered as the usual calendar APIs do: Sunday is 0.
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

/// A signed length of time in 100 ns ticks.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}

    /// Rounded to the nearest tick; a value outside the 64-bit tick range throws GameError.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return ticks; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks = 0;
};

/// A calendar date and time of day: 100 ns ticks since 0001-01-01 00:00:00 (proleptic
/// Gregorian, years 1 to 9999) plus a kind.
///
/// Local values are wall-clock readings under the C library's rules for the current `TZ`
/// (call tzset() after changing `TZ`). A local value made by ToLocalTime() remembers whether
/// the instant was in daylight time, so a reading inside the repeated hour of a fall-back
/// transition converts back to the same instant; any other local reading in that hour is taken
/// as standard time, and a reading inside a spring-forward gap uses the standard offset.
/// Comparisons, equality and subtraction look at the ticks only, never at the kind.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00:00

    /// 0001-01-01 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    /// Throws GameError when the ticks are outside MinTicks..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws GameError naming the bad component when a component is out of range.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// Whole seconds since 1970-01-01 00:00:00 UTC, as a Utc value.
    static DateTime FromUnixSeconds(int64_t seconds);
    /// Seconds since 1970 of this value's ticks (rounded down), whatever its kind.
    int64_t ToUnixSeconds() const;

    static bool IsLeapYear(int year);
    /// Throws GameError for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    /// The same ticks with another kind (no conversion).
    DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }

    /// Utc stays; Local and Unspecified are read as local time and shifted by the zone offset.
    DateTime ToUniversalTime() const;
    /// Local stays; Utc and Unspecified are read as universal time and shifted by the offset.
    DateTime ToLocalTime() const;

    /// Midnight at the start of this value's day, same kind.
    DateTime Date() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// 1 to 366.
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    /// Results outside years 1..9999 throw GameError. Fractions are rounded to the nearest tick.
    /// Local values move on the wall clock (adding a day to a local midnight gives the next
    /// local midnight even across a daylight-saving change).
    DateTime AddTicks(int64_t value) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    /// Keeps the time of day; the day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    /// "ddd, dd MMM yyyy HH:mm:ss GMT" with English names, of the ticks as they are: the value is
    /// not converted, so convert a local value with ToUniversalTime() first. Sub-seconds are cut.
    std::string ToRfc1123() const;
    /// "yyyy-MM-ddTHH:mm:ss", then ".fffffff" when there is a fraction, then "Z" for Utc values.
    std::string ToIso8601() const;

    /// Reads an RFC 1123 text ("Thu, 17 Dec 2026 23:00:00 GMT"; the day name is optional and
    /// must match the date when present; zones GMT, UT, UTC, Z or +hhmm/-hhmm) or ISO 8601
    /// ("2026-12-17", "2026-12-17T23:00:00", optional ".fffffff", optional "Z" or +hh:mm).
    /// A text with a zone gives a Utc value; one without gives an Unspecified value. Leading and
    /// trailing spaces are allowed, anything else after the value fails. On failure `out` is
    /// left unchanged.
    static bool TryParse(std::string_view text, DateTime& out);

private:
    DateTime(int64_t ticks, DateTimeKind kind, bool isDaylight);

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    /// For Local values made by ToLocalTime(): the instant was in daylight time. Only consulted
    /// when the wall-clock reading is ambiguous.
    bool isDaylight = false;
};

} // namespace fern::engine
