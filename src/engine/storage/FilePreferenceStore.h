#pragma once
#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <map>

namespace fern::engine {

/// The preference store kept in one JSON file (normally `prefs.json` in the data folder): one
/// object whose members are the keys and whose values are strings, pretty-printed with the keys
/// sorted, so other programs can read and edit it.
///
/// Opening never fails and never destroys data: a file that cannot be read or is not such an
/// object is moved aside to `<name>.corrupt-<YYYYMMDD-HHMMSS>` (or `-1`, `-2`, ... after that
/// name when it is taken), the previous generation `<name>.bak` is used and written back as the
/// main file if it reads, and one error naming the paths is logged. A file that cannot even be
/// moved aside blocks Flush (logged) until someone moves it, so it is never overwritten.
/// Flush writes through AtomicFile, and only when something changed since the last success.
class FilePreferenceStore : public PreferenceStore {
public:
    explicit FilePreferenceStore(std::filesystem::path path);

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    bool Flush() override;

    const std::filesystem::path& Path() const { return path; }
    /// True while there are changes a successful Flush has not yet written.
    bool HasUnsavedChanges() const { return isDirty; }

private:
    void Load();

    std::filesystem::path path;
    std::map<std::string, std::string> values;
    bool isDirty = false;
    /// Unreadable files (the main file, its backup) that could not be moved aside: writing would
    /// destroy them, so Flush refuses while any of them is still there.
    std::vector<std::filesystem::path> unmovableFiles;
    /// The last Flush failure, so an unchanged failure is not logged again every frame.
    std::string lastFlushError;
};

} // namespace fern::engine
