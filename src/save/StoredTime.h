#pragma once
#include <optional>
#include <string>

#include "engine/core/DateTime.h"

namespace fern {

/// Reads a time text that the save record stored, for the records that must survive a damaged
/// text: failures come back as a message instead of an exception.
class StoredTime {
public:
    struct Result {
        std::optional<engine::DateTime> time;
        /// The reader's message when the text could not be read.
        std::string error;
    };

    /// Local time of a non-empty stored text (see TimeService::ReadToLocalTime).
    static Result Read(const std::string& text);
};

} // namespace fern
