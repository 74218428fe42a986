#pragma once
#include <filesystem>

#include "engine/core/DateTime.h"

namespace fern {

/// The wall clock of a headless campaign: it starts at the system's time and then moves only
/// with the frames (1/60 s each) and when the player waits, so energy refills and training
/// timers elapse while the bot waits, and a run does not depend on how fast the machine is.
/// Replaces engine::Clock's source for its lifetime and puts the previous one back.
class SimulatedClock {
public:
    explicit SimulatedClock(engine::DateTime startUtc);
    ~SimulatedClock();
    SimulatedClock(const SimulatedClock&) = delete;
    SimulatedClock& operator=(const SimulatedClock&) = delete;

    void Advance(engine::TimeSpan span);

    /// Where a run on `folder` starts: the system's time, or the time the last run there ended
    /// when that is later, so that timers a previous run left running are not in the future
    /// (which would read as a clock turned back).
    static engine::DateTime StartFor(const std::filesystem::path& folder);
    /// Records the current time in `folder` for the next run; a failure is logged.
    void SaveTo(const std::filesystem::path& folder) const;
    static constexpr const char* kFileName = "campaign-clock.txt";
    engine::DateTime UtcNow() const { return now; }

private:
    engine::DateTime now;
    engine::TimeSpan previousOffset;
};

} // namespace fern
