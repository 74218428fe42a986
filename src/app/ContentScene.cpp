#include "app/ContentScene.h"

#include "common/scenes/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {

const engine::Scene* ContentScene() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    for (int i = scenes.sceneCount() - 1; i >= 0; --i) {
        const engine::Scene& scene = scenes.GetSceneAt(i);
        if (scene.isLoaded() && scene.name() != SceneNames::App) return &scene;
    }
    return nullptr;
}

} // namespace fern
