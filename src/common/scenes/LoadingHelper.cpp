#include "common/scenes/LoadingHelper.h"

#include <memory>
#include <string>

#include "common/scenes/SceneNames.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {

void LoadingHelper::LoadingProcess(engine::Scene* currentScene, std::string_view sceneToLoad) {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    const engine::Scene* active = scenes.GetActiveScene();
    const engine::Scene* appScene = scenes.GetScene(SceneNames::App);
    const bool isAppSceneLoaded = appScene && appScene->isLoaded();
    const bool isActiveTheApp = active && active->name() == SceneNames::App;
    std::string target(sceneToLoad);
    if (!isActiveTheApp && !isAppSceneLoaded) {
        engine::Log::Info("App Scene is NOT loaded");
        scenes.LoadSceneAsync(target, false);
        return;
    }
    engine::Log::Info("App Scene is loaded");
    engine::Log::Info(target + " is loaded: " + (scenes.IsLoaded(target) ? "True" : "False"));
    if (currentScene) scenes.UnloadSceneAsync(currentScene->name());
    // The count is read again on every step: nothing here changes it, but the walk must not
    // rely on a count taken before the unload request.
    for (int i = 0; i < scenes.sceneCount(); ++i) {
        engine::Scene& scene = scenes.GetSceneAt(i);
        engine::Log::Info("Seeing scene " + scene.name() + ", loaded: " + (scene.isLoaded() ? "True" : "False"));
        // The scene being left still counts as loaded until its unload runs; a restart (the
        // same name) must get a fresh scene instead of the one that is going.
        if (&scene == currentScene || !scene.isLoaded()) continue;
        if (scene.name() == target) {
            scenes.SetActiveScene(scene);
            return;
        }
    }
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(target, true);
    // One-shot: the signal fires once, for this load only.
    load->completed.Add([target](engine::AsyncOperation&) {
        engine::SceneManager& manager = engine::SceneManager::Instance();
        for (int i = manager.sceneCount() - 1; i >= 0; --i) {
            engine::Scene& scene = manager.GetSceneAt(i);
            if (scene.name() == target && scene.isLoaded()) {
                ActivateScene(scene);
                return;
            }
        }
    });
}

void LoadingHelper::ActivateScene(engine::Scene& scene) { engine::SceneManager::Instance().SetActiveScene(scene); }

} // namespace fern
