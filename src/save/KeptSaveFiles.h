#pragma once
#include <filesystem>
#include <string>

namespace fern {

/// Writes a copy of a save text beside the store under a name with the local time, so that
/// nothing a player had is lost when a save replaces it (an unreadable save, or the save an
/// import or reset replaces).
class KeptSaveFiles {
public:
    /// Writes `<folder>/<baseName>-YYYYMMDD-HHMMSS.txt` (then "-1", "-2", ... before ".txt"
    /// when that name is taken) durably and returns its path; never replaces a file. Throws
    /// engine::StorageError naming the file when it cannot be written.
    static std::filesystem::path Keep(const std::filesystem::path& folder, const std::string& baseName,
                                      const std::string& text);
    /// "YYYYMMDD-HHMMSS" of the local time now.
    static std::string TimeStamp();
};

} // namespace fern
