#include "app/ContentScene.h"

#include "common/scenes/SceneNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {

const engine::Scene* ContentScene() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    // The active scene: a scene preloading beside it (the intro's battle) is not shown yet.
    const engine::Scene* active = scenes.GetActiveScene();
    if (active && active->isLoaded() && active->name() != SceneNames::App) return active;
    // A scene loaded without being made active (the battle's restart loads its fresh scene
    // directly, leaving "App Scene" active) is still the one on the screen.
    for (int i = scenes.sceneCount() - 1; i >= 0; --i) {
        const engine::Scene& scene = scenes.GetSceneAt(i);
        if (scene.isLoaded() && scene.name() != SceneNames::App) return &scene;
    }
    return nullptr;
}

} // namespace fern
