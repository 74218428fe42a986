#include "app/GameScenes.h"

#include "app/AppController.h"
#include "app/GameAssets.h"
#include "app/startup/IntroController.h"
#include "app/startup/IntroView.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/QuitDialog.h"
#include "app/startup/StartScreenController.h"
#include "app/startup/StartScreenView.h"
#include "battle/IngameScene.h"
#include "config/AudioConfig.h"
#include "config/GiveUsFeedbackConfig.h"
#include "config/RateThisAppConfig.h"
#include "config/RootConfig.h"
#include "config/UnitConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/windows/WindowLayer.h"
#include "engine/ui/windows/WindowsManager.h"
#include "metagame/MetagameController.h"
#include "services/ads/AdRewardConfig.h"
#include "services/audio/GameAudio.h"
#include "services/audio/MusicService.h"
#include "widgets/RewardedAdScreen.h"
#include "worldmap/WorldMapScene.h"
#include "worldmap/popups/PopupWindows.h"

namespace fern {

namespace {

/// The map's windows lie above its panels.
constexpr int kMapWindowsSortOrder = 40;

// Null when the database holds no root config; the callers decide whether that matters. With
// several, the first one listed is used.
engine::Ref<RootConfig> RootOf(GameAssets& assets) {
    auto roots = assets.database->All<RootConfig>();
    return roots.empty() ? nullptr : roots.front();
}

// Assets are looked up by their exact names, so renaming one means changing it here too. The
// template library is passed as a plain pointer and stays owned by `assets`.
IngameSceneContext IngameContextOf(GameAssets& assets) {
    IngameSceneContext context;
    context.rootConfig = RootOf(assets);
    context.eggConfig = assets.database->Get<UnitConfig>("Egg");
    context.musicService = assets.database->Get<MusicService>("Music Service");
    context.buttonClickSound = assets.database->Get<SfxConfig>("Button Click Sfx");
    context.templates = assets.templates.get();
    return context;
}

/// Builds an object inactive, lets `wire` set its fields, then activates it, so that Awake
/// already sees them.
template <class T, class Wire>
T& AddWired(engine::Scene& scene, std::string name, Wire wire) {
    // `wire` runs inside this call and is not kept, so callers can pass a lambda that captures
    // their locals by reference.
    engine::GameObject& object = scene.CreateGameObject(std::move(name));
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    wire(component);
    object.SetActive(true);
    return component;
}

// Null when there is no asset of the type, so the controller's feedback and rating configs may be
// unset.
template <class T>
engine::Ref<T> FirstOf(GameAssets& assets) {
    auto all = assets.database->All<T>();
    return all.empty() ? nullptr : all.front();
}

/// The metagame controller of a metagame scene, with the run's services. Its first frame (Start)
/// comes after the scene is built, so the fields are set in time.
void AddMetagameController(engine::Scene& scene, engine::Ref<RootConfig> root, GameAssets& assets,
                           PlatformServices& services) {
    // The controller gets plain pointers into `services`, which is why the services have to
    // outlive every scene built with them.
    MetagameController& controller = MetagameController::AddTo(scene, std::move(root));
    controller.remoteConfigService = &services.remoteConfig;
    controller.localizationService = &services.localization;
    controller.linkOpener = &services.Links();
    controller.giveUsFeedbackConfig = FirstOf<GiveUsFeedbackConfig>(assets);
    controller.rateThisAppConfig = FirstOf<RateThisAppConfig>(assets);
}

/// The back key on the map asks whether to leave; the dialog joins the map's window layer (a
/// layer of its own when the scene has none).
void AddQuitDialog(engine::Scene& scene) {
    auto* windows = scene.FindObjectOfType<engine::WindowsManager>(true);
    if (!windows) windows = &engine::WindowLayer::Create<engine::WindowsManager>(scene, "Windows", kMapWindowsSortOrder);
    QuitDialog::AttachTo(*windows);
}

} // namespace

// No services are at hand here, so AppController is added to an active object directly, with its
// fields left at their defaults.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets) {
    scenes.RegisterScene(std::string(SceneNames::App), [](engine::Scene& scene) {
        scene.CreateGameObject("App").AddComponent<AppController>();
        // The music and sound-effect players stay with "App Scene" for the whole run.
        GameAudio::AddPlayers(scene);
    });
    // Passes a function instead of a finished context, so the assets are read when the function is
    // called and not at registration.
    RegisterIngameScene(scenes, [&assets] { return IngameContextOf(assets); });
}

void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets, PlatformServices& services) {
    scenes.RegisterScene(std::string(SceneNames::App), [&assets, &services](engine::Scene& scene) {
        GameAudio::AddPlayers(scene);
        LoadingScreen::Build(scene);
        AddWired<AppController>(scene, "App", [&](AppController& app) {
            app.config.rootConfig = RootOf(assets);
            app.services = &services;
        });
    });
    scenes.RegisterScene(std::string(SceneNames::Start), [&assets, &services](engine::Scene& scene) {
        StartScreenController& start =
            AddWired<StartScreenController>(scene, "Start Screen", [&](StartScreenController& controller) {
                controller.model.rootConfig = RootOf(assets);
                controller.model.services = &services;
            });
        StartScreenView::Build(scene, start);
    });
    scenes.RegisterScene(std::string(SceneNames::Intro), [&assets](engine::Scene& scene) {
        IntroController& intro =
            AddWired<IntroController>(scene, "Intro", [&](IntroController& controller) { controller.rootConfig = RootOf(assets); });
        IntroView::Build(scene, intro);
    });
    scenes.RegisterScene(std::string(SceneNames::WorldMap), [&assets, &services](engine::Scene& scene) {
        engine::Ref<RootConfig> root = RootOf(assets);
        if (!root) throw engine::GameError("WorldMapScene needs the root config");
        AddMetagameController(scene, root, assets, services);
        WorldMapSceneContext map;
        map.rootConfig = root;
        map.musicService = assets.database->Get<MusicService>("Music Service");
        map.buttonClickSound = assets.database->Get<SfxConfig>("Button Click Sfx");
        map.templates = assets.templates.get();
        map.localizationService = &services.localization;
        map.linkOpener = &services.Links();
        map.window = services.window;
        WorldMapController& controller = BuildWorldMapScene(scene, map);
        PopupWindowsContext popups;
        popups.rootConfig = root;
        popups.adsService = &services.ads;
        popups.energyAdReward = FirstOf<EnergyAdRewardConfig>(assets);
        popups.giveUsFeedback = FirstOf<GiveUsFeedbackConfig>(assets);
        popups.rateThisApp = FirstOf<RateThisAppConfig>(assets);
        popups.templates = assets.templates.get();
        popups.buttonClickSound = map.buttonClickSound;
        BuildPopupWindows(controller, popups);
        AddQuitDialog(scene);
    });
    scenes.RegisterScene(std::string(SceneNames::Ingame), [&assets, &services](engine::Scene& scene) {
        IngameSceneContext context = IngameContextOf(assets);
        // The metagame below grants what the result screen's ad earns.
        context.adsService = &services.ads;
        context.doubleCoinsReward = FirstOf<DoubleCoinsAdRewardConfig>(assets);
        context.localizationService = &services.localization;
        context.linkOpener = &services.Links();
        context.window = services.window;
        BuildIngameScene(scene, context);
        RewardedAdScreen::Create(scene, &services.ads);
        // The battle's result is recorded by the metagame of the battle scene itself.
        AddMetagameController(scene, context.rootConfig, assets, services);
    });
}

} // namespace fern
