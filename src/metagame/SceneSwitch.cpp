#include "metagame/SceneSwitch.h"

#include "common/scenes/LoadingHelper.h"

namespace fern {

void SwitchScene(engine::Scene* currentScene, std::string_view sceneToLoad) {
    LoadingHelper::LoadingProcess(currentScene, sceneToLoad);
}

} // namespace fern
