/*
 * Each reading of the current time comes from a replaceable source function, or from the system
 * clock when that function is empty, and is brought to universal time before the global offset is
 * added. Local time is derived from that result, so overrides and offsets reach both. The scoped
 * helpers save what they replace and put it back on destruction, so nested scopes must end in
 * reverse order.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace fern::engine {

namespace {
TimeSpan clockOffset;

DateTime AsUniversal(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? value : value.ToUniversalTime();
}
} // namespace

Clock::Source& Clock::CurrentSource() {
    static Source source;
    return source;
}

DateTime Clock::SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 ns, so 1,500 ns become 15 ticks.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime Clock::UtcNow() {
    const Source& source = CurrentSource();
    const DateTime now = source ? AsUniversal(source()) : SystemUtcNow();
    return clockOffset == TimeSpan() ? now : now + clockOffset;
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::SetSource(Source source) { CurrentSource() = std::move(source); }

void Clock::SetNowForTesting(std::optional<DateTime> now) {
    if (!now) {
        SetSource({});
        return;
    }
    // Converted once, so a later change of TZ does not move the frozen instant.
    const DateTime fixed = AsUniversal(*now);
    SetSource([fixed] { return fixed; });
}

void Clock::SetOffset(TimeSpan offset) { clockOffset = offset; }
TimeSpan Clock::Offset() { return clockOffset; }
bool Clock::IsReplaced() { return static_cast<bool>(CurrentSource()); }

ScopedClockOverride::ScopedClockOverride(DateTime now)
    : now(std::make_shared<DateTime>(AsUniversal(now))),
      previousSource(Clock::CurrentSource()),
      previousOffset(Clock::Offset()) {
    // The lambda shares the value with this object, so Set and Advance show in the next reading.
    Clock::SetSource([state = this->now] { return *state; });
    Clock::SetOffset(TimeSpan());
}

ScopedClockOverride::~ScopedClockOverride() {
    Clock::SetSource(std::move(previousSource));
    Clock::SetOffset(previousOffset);
}

void ScopedClockOverride::Set(DateTime value) { *now = AsUniversal(value); }
void ScopedClockOverride::Advance(TimeSpan span) { *now = *now + span; }

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone.c_str(), 1);
    // Makes the C library reread TZ.
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (previous)
        setenv("TZ", previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace fern::engine
