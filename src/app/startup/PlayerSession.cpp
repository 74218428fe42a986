#include "app/startup/PlayerSession.h"

#include "app/GameAssets.h"
#include "app/startup/PlayerStorage.h"
#include "config/RootConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameError.h"
#include "save/PlayerSaveData.h"

namespace fern {

engine::Ref<RootConfig> PlayerSession::RootOf(GameAssets& assets) {
    auto roots = assets.database->All<RootConfig>();
    if (roots.empty() || !roots.front()->playerSaveData)
        throw engine::GameError("the game needs a root config with a save record");
    return roots.front();
}

PlayerSession::PlayerSession(GameAssets& assets, const std::optional<std::filesystem::path>& dataDir)
    : rootConfig(RootOf(assets)), restorer(*rootConfig) {
    rootConfig->playerSaveData = engine::DeepCopy(rootConfig->playerSaveData);
    dataFolder = AttachPlayerStorage(*rootConfig->playerSaveData, dataDir);
    services.UseFolder(dataFolder);
}

} // namespace fern
