#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace fern::engine {

/// Replaces files so that a crash or power loss at any instant leaves either the complete old
/// or the complete new content, never a mix; failures throw StorageError and leave the old file.
class AtomicFile {
public:
    /// Points inside Write at which a test may stop the process to prove the guarantee.
    enum class Stage {
        TemporarySynced = 0, ///< the new bytes are durable in the temporary file, nothing renamed yet
        BackupKept = 1,      ///< `<name>.bak` holds the previous generation, `<name>` still the old file
    };

    /// Writes `bytes` to `path`: a temporary file in the same folder, fsync, hard-link the current
    /// file to `<name>.bak` (keepBackup), rename the temporary over `path`, fsync the folder. An
    /// existing file's permission bits are kept. The folder must exist.
    static void Write(const std::filesystem::path& path, std::string_view bytes, bool keepBackup = true);

    /// `<name>.bak` next to the file.
    static std::filesystem::path BackupPath(const std::filesystem::path& path);

    /// Renames `path` to `path` + suffix, adding "-1", "-2", ... when that name is taken; never
    /// replaces an existing file. Returns the new path; throws StorageError when it cannot move it.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, const std::string& suffix);

    /// Removes temporary files next to `path` left by a process that died mid-write.
    static void RemoveStaleTemporaries(const std::filesystem::path& path);

    /// Called at each Stage during Write (for crash tests); an empty function removes it.
    static void SetStageHookForTesting(std::function<void(Stage)> hook);
};

} // namespace fern::engine
