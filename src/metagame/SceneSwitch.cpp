/*
 * Passes both arguments straight to LoadingHelper::LoadingProcess and keeps no state itself.
 */
#include "metagame/SceneSwitch.h"

#include "app/LoadingHelper.h"

namespace fern {

void SwitchScene(engine::Scene* currentScene, std::string_view sceneToLoad) {
    LoadingHelper::LoadingProcess(currentScene, sceneToLoad);
}

} // namespace fern
