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

    /// Stored times are moments the game itself recorded: a year outside this range is damage,
    /// and near the calendar's end (9999) adding a timer's duration would fail on every frame.
    static constexpr int kEarliestYear = 1970;
    static constexpr int kLatestYear = 2999;

    static constexpr bool IsSaneYear(int year) { return year >= kEarliestYear && year <= kLatestYear; }

    /// Local time of a non-empty stored text (see TimeService::ReadToLocalTime); a time outside
    /// kEarliestYear..kLatestYear is an error like an unreadable text.
    static Result Read(const std::string& text);
};

} // namespace fern
