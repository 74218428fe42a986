#pragma once
#include <filesystem>
#include <optional>

namespace fern {

class PlayerSaveData;

/// Puts the player's record on the file preference store of the data folder (prefs.json) and
/// lets it save itself on every announced change. Returns the folder. Throws
/// engine::StorageError when the folder cannot be made.
std::filesystem::path AttachPlayerStorage(PlayerSaveData& playerSaveData,
                                          const std::optional<std::filesystem::path>& dataDir);

} // namespace fern
