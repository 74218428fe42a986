#include "app/campaign/SimulatedClock.h"

#include <fstream>
#include <string>

#include "common/time/TimeService.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace fern {

SimulatedClock::SimulatedClock(engine::DateTime startUtc) : now(startUtc), previousOffset(engine::Clock::Offset()) {
    engine::Clock::SetOffset(engine::TimeSpan());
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
    try {
        engine::DateTime stored = TimeService::ReadToLocalTime(text).ToUniversalTime();
        if (stored > start) return stored;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("campaign: ignoring the stored clock: ") + error.what());
    }
    return start;
}

void SimulatedClock::SaveTo(const std::filesystem::path& folder) const {
    std::ofstream file(folder / kFileName, std::ios::trunc);
    file << TimeService::WriteGmtTime(now) << "\n";
    if (!file) engine::Log::Warning("campaign: could not record the clock in " + (folder / kFileName).string());
}

} // namespace fern
