#include "app/GameScenes.h"

#include "app/AppController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/audio/GameAudio.h"

namespace fern {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(SceneNames::App), [](engine::Scene& scene) {
        scene.CreateGameObject("App").AddComponent<AppController>();
        // The music and sound-effect players stay with "App Scene" for the whole run.
        GameAudio::AddPlayers(scene);
    });
}

} // namespace fern
