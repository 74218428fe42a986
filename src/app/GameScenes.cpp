#include "app/GameScenes.h"

#include "app/AppController.h"
#include "app/GameAssets.h"
#include "battle/IngameScene.h"
#include "config/RootConfig.h"
#include "config/UnitConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/audio/GameAudio.h"
#include "services/audio/MusicService.h"

namespace fern {

void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets) {
    scenes.RegisterScene(std::string(SceneNames::App), [](engine::Scene& scene) {
        scene.CreateGameObject("App").AddComponent<AppController>();
        // The music and sound-effect players stay with "App Scene" for the whole run.
        GameAudio::AddPlayers(scene);
    });
    RegisterIngameScene(scenes, [&assets] {
        IngameSceneContext context;
        auto roots = assets.database->All<RootConfig>();
        if (!roots.empty()) context.rootConfig = roots.front();
        context.eggConfig = assets.database->Get<UnitConfig>("Egg");
        context.musicService = assets.database->Get<MusicService>("Music Service");
        context.templates = assets.templates.get();
        return context;
    });
}

} // namespace fern
