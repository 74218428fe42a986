#include "save/StoredTime.h"

#include "common/time/TimeService.h"
#include "engine/core/GameError.h"

namespace fern {

StoredTime::Result StoredTime::Read(const std::string& text) {
    try {
        const engine::DateTime time = TimeService::ReadToLocalTime(text);
        if (!IsSaneYear(time.Year()))
            return {std::nullopt, "time '" + text + "' is outside the years " + std::to_string(kEarliestYear) + " to " +
                                      std::to_string(kLatestYear)};
        return {time, {}};
    } catch (const engine::GameError& error) {
        return {std::nullopt, error.what()};
    }
}

} // namespace fern
