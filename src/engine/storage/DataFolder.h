#pragma once
#include <filesystem>
#include <optional>

namespace fern::engine {

/// Where the player's data lives: the explicit folder (from --data-dir), else
/// `$FERNMOOR_DATA_DIR`, else `$XDG_DATA_HOME/fernmoor`, else `~/.local/share/fernmoor`.
/// Empty variables count as unset; a relative `$XDG_DATA_HOME` is ignored, as the XDG rules say.
class DataFolder {
public:
    static constexpr const char* PreferencesFileName = "prefs.json";

    /// The folder by the rules above, without touching the disk. Throws StorageError when no
    /// rule yields a folder (no HOME and no password entry).
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);
    /// Resolve, and when the folder comes from the home folder, that home folder must exist
    /// (else StorageError): the data of a user without a home has no place.
    static std::filesystem::path ResolveExisting(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);
    /// ResolveExisting, then create the folder and its parents. Throws StorageError naming the folder
    /// and the reason when it cannot be created or exists but is not a folder.
    static std::filesystem::path Prepare(const std::optional<std::filesystem::path>& explicitFolder = std::nullopt);

    static std::filesystem::path PreferencesPath(const std::filesystem::path& folder) {
        return folder / PreferencesFileName;
    }
};

} // namespace fern::engine
