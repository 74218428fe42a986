#pragma once
// The game's real scenes on the authored assets, launched into "WorldMapScene" on a headless
// screen, with the player's record in a memory store.
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/StartScreenController.h"
#include "app/autoplay/AutoplaySupport.h"
#include "common/scenes/SceneNames.h"
#include "config/RootConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/render/Display.h"
#include "save/PlayerSaveData.h"

namespace fern::test {

class WorldMapRun {
public:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    RootStateRestorer restorer{root};
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    PlatformServices services;
    std::unique_ptr<GameRuntime> runtime;

    WorldMapRun() { root.playerSaveData = engine::DeepCopy(root.playerSaveData); }
    ~WorldMapRun() { runtime.reset(); }

    PlayerSaveData& Save() { return *root.playerSaveData; }

    /// Stores the record as it is now, starts the game on a w x h screen and presses start. The
    /// record needs a star somewhere: a player without stars is taken to the intro instead.
    void Launch(int w = 1280, int h = 720) {
        Save().UsePreferenceStore(store);
        Save().Save();
        Save().Enable();
        runtime = std::make_unique<GameRuntime>(assets, GameRuntimeOptions{.services = &services,
                                                                          .screen = GameScreenOptions{true, w, h}});
        Frames(3);
        if (auto* start = runtime->Scenes().FindObjectOfType<StartScreenController>()) start->StartGame();
        Frames(4);

    }
    void Frames(int count) { runtime->Step(count); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f) + 1); }
    bool OnMap() { return runtime->Scenes().IsLoaded(SceneNames::WorldMap); }

    template <class T>
    T* Find() {
        return runtime->Scenes().FindObjectOfType<T>();
    }
    /// The active object named `name` anywhere in the loaded scenes, or nullptr.
    engine::GameObject* Named(const std::string& name) {
        engine::SceneManager& scenes = runtime->Scenes();
        for (int i = 0; i < scenes.sceneCount(); ++i) {
            engine::Scene& scene = scenes.GetSceneAt(i);
            if (!scene.isLoaded()) continue;
            for (engine::GameObject* object : scene.GetRootGameObjects())
                if (engine::GameObject* found = Search(*object, name)) return found;
        }
        return nullptr;
    }
    /// Presses a widget as a player does: moves there, down and up, through the event system.
    void Click(engine::GameObject& widget) {
        engine::UiPointer pointer(runtime->Engine());
        pointer.Click(engine::RectTransform::Of(widget));
    }
    void Click(const std::string& name) {
        engine::GameObject* widget = Named(name);
        ASSERT_NE(widget, nullptr) << name;
        Click(*widget);
    }
    /// Writes the next frame as PNG.
    void Screenshot(const std::string& path) {
        runtime->Screen()->display().RequestScreenshotAtFrame(engine::Time::frameCount() + 1, path);
        Frames(2);
    }

private:
    static engine::GameObject* Search(engine::GameObject& object, const std::string& name) {
        if (object.name == name && object.ActiveInHierarchy()) return &object;
        for (std::size_t i = 0; i < object.transform().childCount(); ++i)
            if (engine::GameObject* found = Search(object.transform().GetChild(i).gameObject(), name)) return found;
        return nullptr;
    }
};

} // namespace fern::test
