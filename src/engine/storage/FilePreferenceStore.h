#pragma once
#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <map>

namespace fern::engine {

/// The preference store kept in one JSON file (normally `prefs.json` in the data folder): one
/// object whose members are the keys and whose values are strings, pretty-printed with the keys
/// sorted, so other programs can read and edit it.
///
/// Opening never throws and never destroys data. Two kinds of bad file are told apart:
/// - content that was read and is not such an object (not JSON, a value that is not a string, a
///   key given twice) is corrupt: it is moved aside whole to `<name>.corrupt-<YYYYMMDD-HHMMSS>`
///   (or `-1`, `-2`, ... after that name when it is taken), the previous generation `<name>.bak`
///   is used and written back as the main file if it reads, and one error naming the paths is
///   logged;
/// - a file that cannot be read at all (permissions, an I/O error, not a regular file: a folder,
///   a named pipe) is an error of the system, not of the content: it stays where it is, the
///   store starts empty, and nothing is written over it for the rest of the run.
/// A corrupt file that cannot be moved aside blocks Flush the same way until someone moves it.
/// Only regular files are opened, and without blocking, so a named pipe cannot hang the game. A
/// symbolic link is followed: reads and writes go to its target (and the backup lies next to the
/// target), so the link keeps working.
/// Flush writes through AtomicFile, and only when something changed since the last success.
class FilePreferenceStore : public PreferenceStore {
public:
    enum class Access {
        ReadWrite,
        /// Reads only: never moves, restores or writes a file (Flush fails). For commands that
        /// inspect the store and must not change it whatever they find.
        ReadOnly,
    };

    explicit FilePreferenceStore(std::filesystem::path path, Access access = Access::ReadWrite);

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
    /// True when there was no file (a first start).
    bool WasMissing() const { return wasMissing; }
    /// Empty when the stored values were read as they are (or there was no file); else why the
    /// main file's values could not be taken from it, naming the file.
    const std::string& LoadProblem() const { return loadProblem; }
    std::string FlushProblem() const override { return lastFlushError; }
    std::string WriteProblem() const override;

private:
    struct ProtectedFile {
        std::filesystem::path path;
        std::string reason;
    };

    void Load();
    void LoadReadOnly();

    std::filesystem::path path;
    /// `path` with symbolic links followed: the file actually read and replaced.
    std::filesystem::path target;
    Access access;
    std::map<std::string, std::string> values;
    bool isDirty = false;
    bool wasMissing = false;
    std::string loadProblem;
    /// Files (the main file, its backup) that writing would destroy: unreadable ones, and corrupt
    /// ones that could not be moved aside. Flush refuses while any of them is still there.
    std::vector<ProtectedFile> protectedFiles;
    /// The last Flush failure, so an unchanged failure is not logged again every frame.
    std::string lastFlushError;
};

} // namespace fern::engine
