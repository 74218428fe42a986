#include "app/GameScenes.h"

#include "app/AppController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(SceneNames::App), [](engine::Scene& scene) {
        scene.CreateGameObject("App").AddComponent<AppController>();
    });
}

} // namespace fern
