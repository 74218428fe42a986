#pragma once
#include "engine/core/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fern::engine {

/// The wall clock: the one place game code reads the current date and time from.
///
/// By default it reads the system clock. Tests and the headless campaign replace the source
/// (a fixed "now", or any function) and may shift it by an offset to simulate days passing.
/// Main thread only: the source is a plain global without locking.
class Clock {
public:
    /// Returns the current universal time. A value of another kind is converted as its kind says.
    using Source = std::function<DateTime()>;

    /// The current universal time (kind Utc), offset applied.
    static DateTime UtcNow();
    /// The current local time (kind Local) under the current TZ.
    static DateTime Now();
    /// The system's universal time, ignoring any replaced source and offset.
    static DateTime SystemUtcNow();

    /// Replaces the source; an empty function restores the system clock.
    static void SetSource(Source source);
    /// Freezes "now" at the given instant (a local value is converted with the current TZ at
    /// this call); nullopt restores the system clock.
    static void SetNowForTesting(std::optional<DateTime> now);
    /// Shifts every reading by this span (simulated time); TimeSpan() turns it off.
    static void SetOffset(TimeSpan offset);
    static TimeSpan Offset();
    /// True while a source other than the system clock is set.
    static bool IsReplaced();

private:
    friend class ScopedClockOverride;
    static Source& CurrentSource();
};

/// Freezes the clock for its lifetime and restores the previous source and offset afterwards.
/// Copies of the clock's reading are not live: call Set/Advance to move "now".
class ScopedClockOverride {
public:
    explicit ScopedClockOverride(DateTime now);
    ~ScopedClockOverride();
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

    /// Moves "now" to the instant (a local value is converted with the current TZ).
    void Set(DateTime now);
    void Advance(TimeSpan span);
    /// The frozen universal time.
    DateTime Current() const { return *now; }

private:
    std::shared_ptr<DateTime> now;
    Clock::Source previousSource;
    TimeSpan previousOffset;
};

/// Sets `TZ` (and calls tzset) for its lifetime, then restores the previous value, so a test can
/// run under a chosen zone, e.g. ScopedTimeZone tz("Europe/Berlin") or ScopedTimeZone tz("UTC").
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

} // namespace fern::engine
