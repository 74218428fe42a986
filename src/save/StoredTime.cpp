#include "save/StoredTime.h"

#include "common/time/TimeService.h"
#include "engine/core/GameError.h"

namespace fern {

StoredTime::Result StoredTime::Read(const std::string& text) {
    try {
        return {TimeService::ReadToLocalTime(text), {}};
    } catch (const engine::GameError& error) {
        return {std::nullopt, error.what()};
    }
}

} // namespace fern
