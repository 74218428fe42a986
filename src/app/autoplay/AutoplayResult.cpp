/*
 * Flattens one run's outcome into a single JSON line; ordered_json keeps keys in insertion order,
 * and the action list is reduced to its length.
 */
#include "app/autoplay/AutoplayResult.h"

#include <nlohmann/json.hpp>

namespace fern {

std::string AutoplayResult::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["level"] = level.AsIdString();
    line["won"] = isWon;
    line["stars"] = stars;
    line["completionTime"] = completionTime;
    line["gatesDestroyed"] = gatesDestroyed;
    line["frames"] = frames;
    line["seed"] = seed;
    line["reason"] = reason;
    line["actions"] = actions.size();
    return line.dump();
}

} // namespace fern
