#include "battle/IngameScene.h"

#include <utility>
#include <vector>

#include "common/scenes/SceneNames.h"
#include "battle/BattleTemplates.h"
#include "battle/CameraController.h"
#include "battle/CharacterAnimationEvents.h"
#include "battle/EggController.h"
#include "battle/GameController.h"
#include "battle/HintsController.h"
#include "battle/ObjectTags.h"
#include "battle/PhysicsLayers.h"
#include "battle/ShootingController.h"
#include "battle/SpawnArea.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/ToggleController.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/HudScreen.h"
#include "battle_ui/IngameHudBuilder.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/StarTimerPanel.h"
#include "battle_ui/TouchPanel.h"
#include "battle_ui/TutorialController.h"
#include "battle_ui/result/ResultScreenBuilder.h"
#include "config/GameConfig.h"
#include "config/RootConfig.h"
#include "config/UnitConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/windows/WindowLayer.h"
#include "services/audio/MusicService.h"
#include "widgets/SettingsMenu.h"
#include "battle_ui/DebugPauseScreen.h"

namespace fern {

namespace {

// The battlefield's layout. Gates stand at cumulative distances from x = 0 towards +x; the egg
// and the dinos' entry are left of 0. Units stand on y = 0 (the floor's top); the spawn bands
// lie around y = 40.
constexpr float kGroundY = 0.f;
constexpr float kSpawnBandY = 40.f;
constexpr float kSpawnBandHeight = 40.f;

// Area can be any component with areaSize and useRandomPosition. The returned reference points at
// the component on the new scene object; the driver stores its address, so the object must stay in
// the scene for as long as the driver uses it.
template <class Area>
Area& MakeArea(engine::Scene& scene, const char* name, engine::Vector3 position, engine::Vector2 size,
               bool useRandomPosition) {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    Area& area = object.AddComponent<Area>();
    area.areaSize = size;
    area.useRandomPosition = useRandomPosition;
    return area;
}

/// The egg's values when the content has no egg: a structure of 1000 hit points.
engine::Ref<UnitConfig> DefaultEggConfig() {
    // Each call makes a fresh config, so changes to one fallback egg never reach a later scene's
    // egg.
    auto egg = std::make_shared<UnitConfig>();
    egg->name = "Egg";
    egg->faction = Faction::Dinos;
    egg->health.maxHealth = 1000;
    egg->movement.isStatic = true;
    return egg;
}

/// The egg the Neanders must break: built from its config's template (its look, damage states
/// and health bar), or, for content without one, a bare stand-in with the same rules.
EggController& MakeEgg(engine::Scene& scene, const engine::Ref<UnitConfig>& eggConfig) {
    const engine::Vector3 place{-400.f, kGroundY, 0.f};
    EggController* egg = nullptr;
    if (!eggConfig->template_.IsEmpty()) {
        if (engine::GameObject* object = BattleTemplates::Instantiate(scene, eggConfig->template_, place)) {
            egg = object->GetComponent<EggController>();
            if (egg)
                object->name = "The Egg";
            else
                engine::Log::Error("The egg's template " + eggConfig->template_.path + " has no EggController");
        }
    }
    if (!egg) {
        engine::GameObject& object = scene.CreateGameObject("The Egg");
        object.transform().SetPosition(place);
        auto& box = object.AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {160.f, 200.f};
        box.offset = {0.f, 100.f};
        object.AddComponent<CharacterAnimationEvents>();
        egg = &object.AddComponent<EggController>();
    }
    egg->unitConfig = eggConfig;
    egg->originalUnitConfig = eggConfig;
    return *egg;
}

/// Every button and toggle of the scene's screens that has no sound of its own clicks with the
/// game's one button sound.
void GiveButtonsTheirSound(engine::Scene& scene, const engine::Ref<SfxConfig>& sound) {
    // Without a sound there is nothing to hand out, and the buttons keep whatever they have.
    if (!sound) return;
    std::vector<ButtonController*> buttons;
    scene.FindObjectsOfType(buttons, true);
    for (ButtonController* button : buttons)
        if (!button->clickSound) button->clickSound = sound;
    std::vector<ToggleController*> toggles;
    scene.FindObjectsOfType(toggles, true);
    for (ToggleController* toggle : toggles)
        if (!toggle->clickSound) toggle->clickSound = sound;
}

} // namespace

void BuildIngameScene(engine::Scene& scene, const IngameSceneContext& context) {
    if (!context.rootConfig) throw engine::GameError("IngameScene needs the root config");
    if (context.templates) BattleTemplates::UseLibrary(context.templates);

    // Camera and the launcher of the player's shots.
    CameraController& camera = CameraController::CreateIngameCamera(scene, context.rootConfig->level.get());

    engine::GameObject& shotGunObject = scene.CreateGameObject("Shot Gun");
    ShootingController& shotGun = shotGunObject.AddComponent<ShootingController>();
    shotGun.crosshairTemplate = engine::TemplateRef{"fx/crosshair.json"};

    // The floor the projectiles land on.
    engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.tag = ObjectTags::Floor;
    floor.transform().SetPosition({0.f, kGroundY - 100.f, 0.f});
    auto& floorBox = floor.AddComponent<engine::BoxCollider2D>();
    floorBox.isTrigger = true;
    floorBox.size = {200000.f, 200.f};
    PhysicsLayers::SetUpCollisionMatrix();

    engine::GameObject& cave = scene.CreateGameObject("The Cave");

    // The HUD (and its pause screen).
    IngameHud hud = IngameHudBuilder::Build(scene, context.rootConfig, &camera);
    if (context.localizationService) {
        // Above the pause screen, which opens it.
        auto& windows = engine::WindowLayer::Create<engine::WindowsManager>(scene, "Settings Windows", 45);
        SettingsMenu& menu =
            SettingsMenu::Build(windows, {context.rootConfig, context.localizationService, context.linkOpener, context.window});
        hud.pauseScreen->view.settingsMenu = &menu;
        hud.pauseScreen->view.windows = &windows;
        hud.hudScreen->view.windows = &windows;
    }
    auto& buyDinosPanel = *hud.buyDinosPanel;
    auto& shotsPanel = *hud.shotsPanel;
    auto& appleTreePanel = *hud.appleTreePanel;
    auto& touchPanel = *hud.touchPanel;
    auto& starTimerPanel = *hud.starTimerPanel;
    auto& hudScreen = *hud.hudScreen;
    auto& eggInDanger = *hud.eggInDanger;
    auto& hints = *hud.hints;
    auto& tutorial = *hud.tutorial;

    EggController& egg = MakeEgg(scene, context.eggConfig ? context.eggConfig : DefaultEggConfig());
    egg.eggInDangerNotifier = &eggInDanger;

    // The driver and its spawn areas.
    engine::GameObject& driverObject = scene.CreateGameObject("Game Controller");
    GameController& driver = driverObject.AddComponent<GameController>();
    driver.rootConfig = context.rootConfig;
    driver.musicService = context.musicService.get();
    driver.gateSpawn = &MakeArea<BaseSpawnArea>(scene, "Gate Spawn", {0.f, kGroundY, 0.f}, {100.f, 100.f}, false);
    driver.neanderSpawn = &MakeArea<NeanderSpawnArea>(scene, "Neander Spawn", {2300.f, kSpawnBandY, 0.f},
                                                      {400.f, kSpawnBandHeight}, true);
    driver.dinoSpawn = &MakeArea<DinoSpawnArea>(scene, "Dino Spawn", {-200.f, kSpawnBandY, 0.f},
                                                {200.f, kSpawnBandHeight}, true);
    driver.heroSpawn = &MakeArea<HeroSpawnPoint>(scene, "Hero Spawn", {-100.f, kGroundY, 0.f}, {10.f, 10.f}, false);
    driver.heroRespawn =
        &MakeArea<HeroSpawnPoint>(scene, "Hero Respawn", {-250.f, kGroundY, 0.f}, {10.f, 10.f}, false);
    driver.theEgg = &egg;
    driver.theCave = &cave;
    driver.buyDinosPanel = &buyDinosPanel;
    driver.shotsPanel = &shotsPanel;
    driver.appleTreePanel = &appleTreePanel;
    driver.touchPanel = &touchPanel;
    driver.starTimerPanel = &starTimerPanel;
    driver.hudScreen = &hudScreen;
    driver.ingameCamera = &camera;
    driver.shotGun = &shotGun;
    driver.hintsController = &hints;
    hints.hintsConfig = context.rootConfig->game ? context.rootConfig->game->hints : nullptr;
    hints.view.buyDinosPanel = &buyDinosPanel;
    driver.tutorialController = &tutorial;
    tutorial.config.tutorialConfig = context.rootConfig->tutorial;
    tutorial.config.playerSaveData = context.rootConfig->playerSaveData;

    // The result screen opens itself when the level is completed.
    ResultScreenContext resultScreen;
    resultScreen.rootConfig = context.rootConfig;
    resultScreen.musicService = context.musicService.get();
    resultScreen.templates = context.templates;
    resultScreen.adsService = context.adsService;
    resultScreen.doubleCoinsReward = context.doubleCoinsReward;
    ResultScreenBuilder::Build(scene, resultScreen);

    GiveButtonsTheirSound(scene, context.buttonClickSound);
}

// An empty function is refused at registration rather than failing on the first load. The function
// itself is stored and called per load, so each build sees the run state of that moment. The
// context it returns lives only until the build ends.
void RegisterIngameScene(engine::SceneManager& scenes, std::function<IngameSceneContext()> context) {
    if (!context) throw engine::GameError("IngameScene needs a context");
    scenes.RegisterScene(std::string(SceneNames::Ingame),
                         [context = std::move(context)](engine::Scene& scene) { BuildIngameScene(scene, context()); });
}

} // namespace fern
