#include "app/campaign/SimulatedClock.h"

#include <fstream>
#include <string>

#include "common/time/TimeService.h"
#include "save/StoredTime.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace fern {

SimulatedClock::SimulatedClock(engine::DateTime startUtc) : now(startUtc), previousOffset(engine::Clock::Offset()) {
    engine::Clock::SetOffset(engine::TimeSpan());
    // The source reads this object through `this`, so the object must stay in place until the
    // destructor takes the source out.
    engine::Clock::SetSource([this] { return now; });
}

SimulatedClock::~SimulatedClock() {
    engine::Clock::SetSource(nullptr);
    engine::Clock::SetOffset(previousOffset);
}

void SimulatedClock::Advance(engine::TimeSpan span) { now = now + span; }

} // namespace fern

namespace fern {

engine::DateTime SimulatedClock::StartFor(const std::filesystem::path& folder) {
    engine::DateTime start = engine::Clock::SystemUtcNow();
    std::ifstream file(folder / kFileName);
    std::string text;
    if (!file || !std::getline(file, text) || text.empty()) return start;
    // The same sane range as the save's times: a clock near the calendar's end would make every
    // timer of the run fail.
    const StoredTime::Result stored = StoredTime::Read(text);
    if (!stored.time) {
        engine::Log::Warning("campaign: ignoring the stored clock: " + stored.error);
        return start;
    }
    try {
        const engine::DateTime universal = stored.time->ToUniversalTime();
        if (universal > start) return universal;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("campaign: ignoring the stored clock: ") + error.what());
    }
    return start;
}

void SimulatedClock::SaveTo(const std::filesystem::path& folder) const {
    std::ofstream file(folder / kFileName, std::ios::trunc);
    file << TimeService::WriteGmtTime(now) << "\n";
    // A failed open also leaves the stream in its failed state, so this one test after the write
    // covers it too.
    if (!file) engine::Log::Warning("campaign: could not record the clock in " + (folder / kFileName).string());
}

} // namespace fern
