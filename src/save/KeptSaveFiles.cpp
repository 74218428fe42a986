/*
 * Saves a text under a fresh time-stamped name, probing for a free one before the write.
 */
#include "save/KeptSaveFiles.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageError.h"

namespace fern {

std::string KeptSaveFiles::TimeStamp() {
    const engine::DateTime now = engine::Clock::Now();
    // Four-digit years need 15 characters plus the terminator.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return stamp;
}

std::filesystem::path KeptSaveFiles::Keep(const std::filesystem::path& folder, const std::string& baseName,
                                          const std::string& text) {
    const std::string stem = baseName + "-" + TimeStamp();
    std::filesystem::path target = folder / (stem + ".txt");
    std::error_code error;
    // On a failed check exists returns false, so error is tested as well; otherwise the loop would
    // end and treat the name as free. A second copy within one second gets "-1".
    for (int n = 1; std::filesystem::exists(target, error) || error; ++n) {
        if (error)
            throw engine::StorageError("cannot check '" + target.string() + "': " + error.message());
        target = folder / (stem + "-" + std::to_string(n) + ".txt");
    }
    engine::AtomicFile::Write(target, text, false);
    return target;
}

} // namespace fern
