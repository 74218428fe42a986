/*
 * Dates are held as a count of ticks from 0001-01-01, and calendar fields are computed from it on
 * request through a day number relative to 1970. Construction from calendar fields takes the
 * reverse path after range checks. Conversions between local and universal time ask the C library
 * for the offset under the current TZ, so their results depend on it. Text is scanned by a cursor
 * into separate fields, which are validated together before a value is built. Malformed text gives
 * an empty result, while out-of-range construction and arithmetic throw GameError.
 */
#include "engine/core/DateTime.h"

#include "engine/core/GameError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

namespace fern::engine {

namespace {

// Links the two day counts: ticks start at 0001-01-01, the civil calendar functions at 1970-01-01.
constexpr int64_t DaysFrom0001To1970 = 719'162;
constexpr int64_t SecondsPerDay = 86'400;

constexpr std::array<const char*, 7> DayNames{"Sunday", "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MonthNames{"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};

// Rounds towards negative infinity, where C++ division truncates towards zero: for -1 and 10, q
// starts at 0, the remainder is nonzero and the signs differ, so the result is -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the previous one and a
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March. For 1 April the month index is 1, and (153 + 2) / 5 gives 31, the length
    // of March.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years and has 146097 days. Subtracting 719468 moves day 0 from 1 March of year
    // 0 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil, with the same years starting in March.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399; without the correction it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

Civil CivilOfTicks(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - DaysFrom0001To1970); }

int64_t TicksOfDate(int year, int month, int day) {
    return (DaysFromCivil(year, month, day) + DaysFrom0001To1970) * TimeSpan::TicksPerDay;
}

// Both bounds are inclusive.
void CheckRange(const char* what, int value, int low, int high) {
    if (value < low || value > high)
        throw GameError(std::string("DateTime: ") + what + " " + std::to_string(value) + " is outside " +
                        std::to_string(low) + ".." + std::to_string(high));
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    CheckRange("year", year, 1, 9999);
    CheckRange("month", month, 1, 12);
    // Must follow the year and month checks, since the upper limit depends on both: 29 February
    // passes only in a leap year.
    CheckRange("day", day, 1, DateTime::DaysInMonth(year, month));
    CheckRange("hour", hour, 0, 23);
    CheckRange("minute", minute, 0, 59);
    CheckRange("second", second, 0, 59);
    CheckRange("millisecond", millisecond, 0, 999);
    return TicksOfDate(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int64_t RoundedTicks(double value, int64_t scale) {
    const double ticks = value * static_cast<double>(scale);
    // 9.2e18 is just inside the int64 range; NaN fails the comparison too.
    if (!(std::fabs(ticks) < 9.2e18)) throw GameError("DateTime: time value out of range");
    // Halves round away from zero, so 0.5 ticks become 1 and -0.5 become -1.
    return std::llround(ticks);
}

// Lets a zone conversion at the edge of the supported years saturate instead of throwing from the
// constructor.
int64_t ClampTicks(int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

struct Zone {
    int64_t offsetSeconds = 0;
    bool isDaylight = false;
};

// The zone rules of the current TZ at a universal instant (seconds since 1970).
Zone ZoneAt(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // If the C library cannot convert the instant, it is treated as having offset 0 and no
    // daylight time.
    if (!localtime_r(&t, &parts)) return {};
    return {static_cast<int64_t>(parts.tm_gmtoff), parts.tm_isdst > 0};
}

// Universal seconds for local wall-clock seconds. Offsets are probed a day either side so that a
// transition between the probes is seen; a candidate is valid when the zone at the resulting
// instant really has the offset that produced it.
int64_t LocalSecondsToUniversal(int64_t localSeconds, bool preferDaylight) {
    const std::array<Zone, 3> probes{ZoneAt(localSeconds - SecondsPerDay), ZoneAt(localSeconds),
                                     ZoneAt(localSeconds + SecondsPerDay)};
    std::optional<Zone> chosen;
    for (const Zone& probe : probes) {
        // Applies the probe's offset, then asks which offset holds at that instant. A mismatch
        // means the probe lies on the other side of a transition.
        const Zone actual = ZoneAt(localSeconds - probe.offsetSeconds);
        if (actual.offsetSeconds != probe.offsetSeconds) continue;
        // When clocks go back, one reading fits two instants. With offsets of +2 h in daylight
        // time and +1 h in standard time, a repeated 02:30 means 00:30 or 01:30 universal;
        // preferDaylight picks the first, otherwise the second wins.
        if (!chosen || (chosen->isDaylight != preferDaylight && actual.isDaylight == preferDaylight))
            chosen = actual;
    }
    if (!chosen) {
        // The reading falls into a gap (clocks jumped forward): read it with the standard offset.
        chosen = probes[0];
        // The first probe stays chosen if all of them report daylight time. With +1 h standard and
        // +2 h daylight, a skipped 02:30 becomes 01:30 universal, which reads back as 03:30 local.
        for (const Zone& probe : probes)
            if (!probe.isDaylight) {
                chosen = probe;
                break;
            }
    }
    return localSeconds - chosen->offsetSeconds;
}

// ---- parsing ----

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Folds ASCII letters only, so parsing does not depend on the process locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Index of a name given in full or by its first three letters, or -1.
template <size_t N>
int FindName(const std::array<const char*, N>& names, std::string_view word) {
    for (size_t i = 0; i < N; ++i) {
        const std::string_view full = names[i];
        // "Tue" and "Tuesday" match but "Tues" does not, and an empty word matches nothing.
        if (EqualsIgnoreCase(word, full) || EqualsIgnoreCase(word, full.substr(0, 3))) return static_cast<int>(i);
    }
    return -1;
}

// Reading position over text that the caller keeps alive. A failed Take leaves the position alone,
// but a failed Number has already passed the digits it read, so another format must be tried with
// a new cursor.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    // The end reads as '\0', which is no digit, letter or sign, so the scanning loops stop there
    // without a separate check.
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    bool SkipSpaces() {
        const size_t start = at;
        while (!AtEnd() && (text[at] == ' ' || text[at] == '\t')) ++at;
        return at > start;
    }
    bool Take(char c) {
        if (AtEnd() || Lower(text[at]) != Lower(c)) return false;
        ++at;
        return true;
    }
    // Reads between minCount and maxCount digits.
    bool Number(int minCount, int maxCount, int& value, int* count = nullptr) {
        int n = 0;
        int result = 0;
        // Stops at maxCount even if more digits follow: with a limit of 2, "123" yields 12 and
        // leaves the 3 for the next step to reject. Callers ask for at most 7 digits, which fit in
        // an int.
        while (n < maxCount && IsDigit(Peek())) {
            result = result * 10 + (text[at] - '0');
            ++at;
            ++n;
        }
        // On failure neither value nor count is written.
        if (n < minCount) return false;
        if (count) *count = n;
        value = result;
        return true;
    }
    // Returns an empty view when no letter is next.
    std::string_view Word() {
        const size_t start = at;
        while (IsLetter(Peek())) ++at;
        return text.substr(start, at - start);
    }
};

// Raw parse results, not yet range-checked. A dayOfWeek of -1 means no weekday was given, and an
// empty offsetMinutes means no zone was given, which is different from an offset of 0.
struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    int dayOfWeek = -1;
    std::optional<int> offsetMinutes;
};

// hh:mm[:ss]
bool ParseClock(Cursor& c, Fields& f, bool allowFraction) {
    if (!c.Number(2, 2, f.hour) || !c.Take(':') || !c.Number(2, 2, f.minute)) return false;
    // Seconds are optional and stay 0 when absent.
    if (c.Take(':')) {
        if (!c.Number(2, 2, f.second)) return false;
        if (allowFraction && (c.Peek() == '.' || c.Peek() == ',')) {
            ++c.at;
            int digits = 0;
            int value = 0;
            if (!c.Number(1, 7, value, &digits)) return false;
            int64_t ticks = value;
            // Scales the digits to seven decimal places, which are ticks: ".25" reads as 25 with
            // two digits and is multiplied by 10 five times, giving 2,500,000. An eighth digit
            // stays unread and makes the whole parse fail.
            for (int i = digits; i < 7; ++i) ticks *= 10;
            f.fractionTicks = ticks;
        }
    }
    return true;
}

// +hh[:mm] / -hhmm
bool ParseNumericOffset(Cursor& c, Fields& f) {
    const char sign = c.Peek();
    if (sign != '+' && sign != '-') return false;
    ++c.at;
    int hours = 0;
    int minutes = 0;
    if (!c.Number(2, 2, hours)) return false;
    if (c.Take(':')) {
        if (!c.Number(2, 2, minutes)) return false;
    } else if (IsDigit(c.Peek())) {
        if (!c.Number(2, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59) return false;
    // The sign covers hours and minutes together: "-0530" gives -(5 * 60 + 30) = -330.
    f.offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

bool ParseRfc1123(Cursor& c, Fields& f) {
    if (IsLetter(c.Peek())) {
        f.dayOfWeek = FindName(DayNames, c.Word());
        if (f.dayOfWeek < 0) return false;
        const bool comma = c.Take(',');
        // A comma, white space or both must follow the weekday name.
        if (!c.SkipSpaces() && !comma) return false;
    }
    if (!c.Number(1, 2, f.day)) return false;
    if (!c.SkipSpaces()) return false;
    // An unknown name gives -1, so after adding 1 a month of 0 signals failure.
    f.month = FindName(MonthNames, c.Word()) + 1;
    if (f.month == 0) return false;
    if (!c.SkipSpaces()) return false;
    if (!c.Number(4, 4, f.year)) return false;
    if (!c.SkipSpaces()) return false;
    if (!ParseClock(c, f, false)) return false;
    c.SkipSpaces();
    // Without a zone the offset stays empty and Build returns a value of unspecified kind.
    if (IsLetter(c.Peek())) {
        const std::string_view zone = c.Word();
        if (!EqualsIgnoreCase(zone, "GMT") && !EqualsIgnoreCase(zone, "UTC") && !EqualsIgnoreCase(zone, "UT") &&
            !EqualsIgnoreCase(zone, "Z"))
            return false;
        f.offsetMinutes = 0;
    } else if (c.Peek() == '+' || c.Peek() == '-') {
        if (!ParseNumericOffset(c, f)) return false;
    }
    return true;
}

bool ParseIso8601(Cursor& c, Fields& f) {
    if (!c.Number(4, 4, f.year) || !c.Take('-') || !c.Number(2, 2, f.month) || !c.Take('-') ||
        !c.Number(2, 2, f.day))
        return false;
    // A space separates date and time only when a digit follows; otherwise it is left as trailing
    // space for ParseWith to skip. Take ignores case, so a lowercase "t" works too.
    if (c.Take('T') || (c.Peek() == ' ' && c.at + 1 < c.text.size() && IsDigit(c.text[c.at + 1]) && c.Take(' '))) {
        if (!ParseClock(c, f, true)) return false;
        if (c.Take('Z')) {
            f.offsetMinutes = 0;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
            if (!ParseNumericOffset(c, f)) return false;
        }
    }
    return true;
}

std::optional<DateTime> Build(const Fields& f) {
    // The checks come before TicksOf and DaysInMonth, which throw on bad values, because malformed
    // text must yield an empty result.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12) return std::nullopt;
    if (f.day < 1 || f.day > DateTime::DaysInMonth(f.year, f.month)) return std::nullopt;
    if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    int64_t ticks = TicksOf(f.year, f.month, f.day, f.hour, f.minute, f.second, 0) + f.fractionTicks;
    // The weekday is compared before the offset is removed, since it names the day in the written
    // zone, which may differ from the universal day.
    if (f.dayOfWeek >= 0 && static_cast<int>(DateTime(ticks).DayOfWeek()) != f.dayOfWeek) return std::nullopt;
    if (!f.offsetMinutes) return DateTime(ticks, DateTimeKind::Unspecified);
    // 10:00 at +02:00 becomes 08:00 universal. Near either end of the range this can leave the
    // supported years, hence the check that follows.
    ticks -= *f.offsetMinutes * TimeSpan::TicksPerMinute;
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

std::optional<DateTime> ParseWith(std::string_view text, bool (*parse)(Cursor&, Fields&)) {
    Cursor c{text};
    Fields f;
    c.SkipSpaces();
    if (!parse(c, f)) return std::nullopt;
    c.SkipSpaces();
    // Leftover text rejects the input, so a valid prefix alone is not enough.
    if (!c.AtEnd()) return std::nullopt;
    return Build(f);
}

} // namespace

// ---- TimeSpan ----

TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(RoundedTicks(value, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(RoundedTicks(value, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(RoundedTicks(value, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(RoundedTicks(value, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(RoundedTicks(value, TicksPerDay)); }

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    // The other constructors delegate here, so this check covers them too.
    if (ticks < MinTicks || ticks > MaxTicks)
        throw GameError("DateTime: ticks " + std::to_string(ticks) + " are outside years 1..9999");
}

// The daylight flag records which of two equal local readings is meant when clocks go back, so
// ToUniversalTime can recover the instant.
DateTime::DateTime(int64_t ticks, DateTimeKind kind, bool isDaylight) : DateTime(ticks, kind) {
    this->isDaylight = isDaylight;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, 0, 0, 0, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second, 0), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second, millisecond), kind) {}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Compared in seconds, before the multiplication to ticks, so a huge input cannot overflow it.
    if (seconds < -UnixEpochTicks / TimeSpan::TicksPerSecond ||
        seconds > (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond)
        throw GameError("DateTime: unix time " + std::to_string(seconds) + " is outside years 1..9999");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

// Flooring makes half a second before the epoch -1 rather than 0.
int64_t DateTime::ToUnixSeconds() const { return FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerSecond); }

// 1900 is not a leap year, 2000 and 2024 are.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    // Must come before the table lookup, which uses month - 1 as its index.
    CheckRange("month", month, 1, 12);
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    const int64_t localSeconds = ToUnixSeconds();
    // Zone lookup works in whole seconds, so the remainder is set aside and added back later. It
    // is never negative because ToUnixSeconds rounds down.
    const int64_t subSecond = ticks - (localSeconds * TimeSpan::TicksPerSecond + UnixEpochTicks);
    const int64_t universalSeconds =
        LocalSecondsToUniversal(localSeconds, kind == DateTimeKind::Local && isDaylight);
    return DateTime(ClampTicks(UnixEpochTicks + universalSeconds * TimeSpan::TicksPerSecond + subSecond),
                    DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // An unspecified value counts as universal here, whereas ToUniversalTime reads it as local.
    const Zone zone = ZoneAt(ToUnixSeconds());
    return DateTime(ClampTicks(ticks + zone.offsetSeconds * TimeSpan::TicksPerSecond), DateTimeKind::Local,
                    zone.isDaylight);
}

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind, isDaylight); }

int DateTime::Year() const { return CivilOfTicks(ticks).year; }
int DateTime::Month() const { return CivilOfTicks(ticks).month; }
int DateTime::Day() const { return CivilOfTicks(ticks).day; }
int DateTime::Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }

int DateTime::DayOfYear() const {
    const Civil civil = CivilOfTicks(ticks);
    // Whole days since 1 January plus 1, so 1 January itself is day 1.
    return static_cast<int>((ticks - TicksOfDate(civil.year, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t value) const {
    // The limit is compared before adding, so the sum is formed only when it lies in range.
    if ((value > 0 && ticks > MaxTicks - value) || (value < 0 && ticks < MinTicks - value))
        throw GameError("DateTime: result is outside years 1..9999");
    return DateTime(ticks + value, kind, isDaylight);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(RoundedTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(RoundedTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(RoundedTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(RoundedTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(RoundedTicks(value, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
    // 120000 months are 10,000 years, more than the whole range, so a larger shift fails from
    // every starting date.
    if (months < -120000 || months > 120000) throw GameError("DateTime: result is outside years 1..9999");
    const Civil civil = CivilOfTicks(ticks);
    // Counts months from year 0 so that year carries need no special case. November 2023 plus 3
    // gives 2023 * 12 + 10 + 3 = 24289, which is year 2024 with remainder 1, so February.
    const int64_t monthIndex = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
    const int64_t year = FloorDiv(monthIndex, 12);
    if (year < 1 || year > 9999) throw GameError("DateTime: result is outside years 1..9999");
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    // 31 January plus one month becomes 28 or 29 February, so adding a month and subtracting it
    // again may not return to the starting day.
    const int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(TicksOfDate(static_cast<int>(year), month, day) + ticks % TimeSpan::TicksPerDay, kind,
                    isDaylight);
}

std::string DateTime::ToRfc1123() const {
    const Civil civil = CivilOfTicks(ticks);
    char buffer[40];
    // The precision of 3 cuts the full names to the short form, "Wednesday" to "Wed".
    std::snprintf(buffer, sizeof buffer, "%.3s, %02d %.3s %04d %02d:%02d:%02d GMT",
                  DayNames[static_cast<int>(DayOfWeek())], civil.day, MonthNames[civil.month - 1], civil.year,
                  Hour(), Minute(), Second());
    return buffer;
}

std::string DateTime::ToIso8601() const {
    const Civil civil = CivilOfTicks(ticks);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(),
                  Minute(), Second());
    std::string text = buffer;
    const int64_t fraction = ticks % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        // The zero padding keeps the place value: 2,500,000 ticks print as ".2500000" and a single
        // tick as ".0000001".
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    // Other kinds get no suffix, so parsing their text back gives an unspecified value.
    if (kind == DateTimeKind::Utc) text += 'Z';
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    std::optional<DateTime> parsed = ParseWith(text, ParseRfc1123);
    // Each attempt starts from the beginning of the text with empty fields, so nothing from the
    // first format leaks into the second. If both fail, out keeps its old value.
    if (!parsed) parsed = ParseWith(text, ParseIso8601);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

} // namespace fern::engine
