#include "metagame/SceneSwitch.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace fern {

void SwitchScene(engine::Scene* currentScene, std::string_view sceneToLoad) {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (currentScene) scenes.UnloadSceneAsync(currentScene->name());
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::Scene& scene = scenes.GetSceneAt(i);
        if (scene.isLoaded() && scene.name() == sceneToLoad && &scene != currentScene) {
            scenes.SetActiveScene(scene);
            return;
        }
    }
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(sceneToLoad, true);
    std::string name(sceneToLoad);
    load->completed.Add([name](engine::AsyncOperation&) {
        engine::SceneManager& manager = engine::SceneManager::Instance();
        if (engine::Scene* loaded = manager.GetScene(name); loaded && loaded->isLoaded())
            manager.SetActiveScene(*loaded);
    });
}

} // namespace fern
