#include "services/analytics/LocalServiceLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/time/TimeService.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace fern {

std::string LocalServiceLog::Quote(const std::string& text) {
    // Texts from outside (a remote values file, item names) may not be valid UTF-8: a broken
    // byte becomes U+FFFD rather than stopping the game.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int LocalServiceLog::SequenceOf(const std::string& line) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test and ends in -1.
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("seq") || !parsed["seq"].is_number_integer()) return -1;
    return parsed["seq"].get<int>();
}

void LocalServiceLog::Write(const std::string& what, const std::string& extraMembers) {
    // The members in extraMembers are inserted unescaped, so callers must pass text values through
    // Quote.
    std::string line = "{\"seq\":" + std::to_string(nextSequence++) + ",\"time\":" + Quote(TimeService::WriteGmtTime(engine::Clock::UtcNow())) +
                       ",\"what\":" + Quote(what) + (extraMembers.empty() ? "" : "," + extraMembers) + "}";
    lines.push_back(line);
    if (folder.empty()) return;
    std::ofstream file(Path(), std::ios::app);
    if (file) file << line << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers both cases.
    if (!file) engine::Log::Warning("could not write " + Path().string());
}

} // namespace fern
