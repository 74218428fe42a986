/*
 * Connects the player's record to its file in the data folder.
 */
#include "app/startup/PlayerStorage.h"

#include <memory>

#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/PlayerSaveData.h"

namespace fern {

std::filesystem::path AttachPlayerStorage(PlayerSaveData& playerSaveData,
                                          const std::optional<std::filesystem::path>& dataDir) {
    // Comes first because it can throw, and then the record has not been touched.
    const std::filesystem::path folder = engine::DataFolder::Prepare(dataDir);
    playerSaveData.UsePreferenceStore(
        std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
    // Enabled only once the store is in place, so that saves triggered by changes go to this
    // folder's file.
    playerSaveData.Enable();
    return folder;
}

} // namespace fern
