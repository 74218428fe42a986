// The islands' backgrounds as the player sees them: the real templates and pictures drawn by the
// headless software renderer behind the battle camera, on 4:3, 16:9 and 21:9 screens, with the
// camera at the level's left end, in the middle and at the right end of the longest level (and
// on 16:10 and 32:9 for good measure).
// A pixel of the camera's clear colour is a gap in the scenery.
//
// With FERNMOOR_BACKGROUND_SHOTS=<folder> the frames are drawn at 1280x720, 1024x768 and
// 2520x1080 and written there as PNGs to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/BackgroundController.h"
#include "battle/CameraController.h"
#include "battle/PickupController.h"
#include "battle/projectiles/ProjectileController.h"
#include "config/SimpleLevelConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"

namespace fern {
namespace {

constexpr engine::Color kGap{1.f, 0.f, 1.f, 1.f};

struct ScreenShape {
    const char* name;
    int width, height;          // the test's small frame
    int shotWidth, shotHeight;  // the frame written to look at
};

/// The camera rig of a level as long as the longest authored one (13800), over a background.
class BackgroundRender {
public:
    BackgroundRender(const std::string& island, const ScreenShape& shape, bool isShot)
        : width(isShot ? shape.shotWidth : shape.width), height(isShot ? shape.shotHeight : shape.height) {
        engine::Screen::SetSize(width, height);
        engine::SdlRendererOptions options;
        options.spriteRoot = engine::AssetDatabase::DefaultAssetsRoot() / "sprites";
        renderer = engine::SdlRenderer::Headless(width, height, options);
        render = std::make_unique<engine::RenderSystem>(*renderer);
        engine.AddSystem(*render);

        level = std::make_shared<SimpleLevelConfig>();
        for (int distance : {4000, 4800, 5000}) {
            SimpleGateConfig gate;
            gate.distance = distance;
            level->gates.push_back(gate);
        }
        engine::Scene& scene = engine.Scenes().CreateScene("Background Test");
        camera = &CameraController::CreateIngameCamera(scene, level.get());
        camera->cameraComponent->backgroundColor = kGap;
        engine::TemplateLibrary::Settings settings;
        settings.root = engine::AssetDatabase::DefaultAssetsRoot() / "templates";
        templates = std::make_unique<engine::TemplateLibrary>(settings);
        const engine::Template& recipe = templates->Get("backgrounds/" + island + ".json");
        background = &scene.Instantiate(recipe);
        background->transform().SetPosition({300.f, 0.f, 0.f});
        engine.Step(1.f / 60.f);
        background->GetComponent<BackgroundController>()->UpdateModel({camera});
    }
    ~BackgroundRender() {
        engine.RemoveSystem(*render);
        engine::Screen::SetSize(1280, 720);
    }

    /// Draws the frame with the camera at `x`; returns the number of gap pixels.
    int DrawAt(float x) {
        engine::Vector3 p = camera->transform().position();
        p.x = camera->ClampToStops(x);
        camera->transform().SetPosition(p);
        engine.Step(1.f / 60.f);
        render->DrawFrame();
        int gaps = 0;
        for (int y = 0; y < height; y += 2)
            for (int px = 0; px < width; px += 2)
                if (renderer->PixelAt(px, y) == kGap) ++gaps;
        return gaps;
    }
    bool Save(const std::string& path) { return renderer->SavePng(path); }

    int width, height;
    engine::Engine engine;
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::RenderSystem> render;
    std::shared_ptr<SimpleLevelConfig> level;
    std::unique_ptr<engine::TemplateLibrary> templates;
    CameraController* camera = nullptr;
    engine::GameObject* background = nullptr;
};

TEST(CameraBackgroundScenarioTest, EveryIslandCoversTheScreenAtBothEndsOfTheLongestLevel) {
    const char* shotFolder = std::getenv("FERNMOOR_BACKGROUND_SHOTS");
    bool isShot = shotFolder && *shotFolder;
    const ScreenShape shapes[] = {{"16x9", 320, 180, 1280, 720},
                                  {"4x3", 256, 192, 1024, 768},
                                  {"16x10", 320, 200, 1280, 800},
                                  {"21x9", 420, 180, 2520, 1080},
                                  {"32x9", 640, 180, 3840, 1080},
                                  // A phone held upright, and a very low window: the sky and the
                                  // earth reach the view's edges.
                                  {"9x16", 180, 320, 720, 1280},
                                  {"16x5", 320, 100, 1280, 400}};
    for (const char* island : {"fernwood", "ashfall", "frostpeak"}) {
        for (const ScreenShape& shape : shapes) {
            BackgroundRender scene(island, shape, isShot);
            const auto& camera = *scene.camera;
            EXPECT_EQ(camera.IsWideScreen(), shape.width * 100 > shape.height * 165) << shape.name;
            for (float x : {-100000.f, 7000.f, 100000.f}) {
                int gaps = scene.DrawAt(x);
                EXPECT_EQ(gaps, 0) << island << " " << shape.name << " camera at " << camera.X();
                if (isShot) {
                    std::filesystem::create_directories(shotFolder);
                    std::string file = std::string(shotFolder) + "/" + island + "-" + shape.name + "-" +
                                       std::to_string(static_cast<int>(camera.X())) + ".png";
                    EXPECT_TRUE(scene.Save(file)) << file;
                }
            }
        }
    }
}

// A look at the battle's small things over the scenery: shots, unit projectiles, pickups and a
// few effects mid-play, written as items.png when FERNMOOR_BACKGROUND_SHOTS is set.
TEST(CameraBackgroundScenarioTest, ShotsPickupsAndEffectsOverTheScenery) {
    const char* shotFolder = std::getenv("FERNMOOR_BACKGROUND_SHOTS");
    if (!shotFolder || !*shotFolder) GTEST_SKIP() << "set FERNMOOR_BACKGROUND_SHOTS to write the picture";
    BackgroundRender scene("fernwood", {"16x9", 1280, 720, 1280, 720}, true);
    engine::AssetDatabase database;
    database.LoadDirectory(engine::AssetDatabase::DefaultAssetsRoot() / "config", "assets/config");
    engine::TemplateLibrary::Settings settings;
    settings.root = engine::AssetDatabase::DefaultAssetsRoot() / "templates";
    settings.database = &database;
    engine::TemplateLibrary library(settings);
    engine::Scene& world = *scene.engine.Scenes().GetScene("Background Test");
    struct Item {
        const char* path;
        float x, y;
    } items[] = {{"shots/rock-shot.json", -700, 500},       {"shots/pebble-storm-shot.json", -560, 520},
                 {"shots/fire-bomb-shot.json", -420, 500},  {"shots/ice-shot.json", -280, 500},
                 {"shots/nest-shot.json", -120, 500},       {"projectiles/stone.json", 40, 520},
                 {"projectiles/spear.json", 180, 520},      {"projectiles/spit.json", 330, 520},
                 {"projectiles/glider-rock.json", 440, 520}, {"projectiles/hero-stone.json", 520, 520},
                 {"pickups/apple.json", -700, 20},          {"pickups/apple-basket.json", -580, 20},
                 {"pickups/coin.json", -460, 20},           {"pickups/tree-level-up.json", -340, 20},
                 {"pickups/freeze-spell.json", -220, 20},   {"pickups/heal-spell.json", -100, 20},
                 {"pickups/shield-spell.json", 20, 20},     {"fx/explosion.json", 200, 60},
                 {"fx/ice-burst.json", 420, 60},            {"fx/freeze-hit.json", 600, 60},
                 {"fx/rage-cast.json", 750, 300},           {"fx/heal-glow.json", 600, 300},
                 {"fx/shield-bubble.json", 420, 300},       {"fx/death-puff.json", 200, 300}};
    for (const Item& item : items) {
        const engine::Template* recipe = library.TryGet(item.path);
        ASSERT_NE(recipe, nullptr) << item.path;
        engine::GameObject& object = world.Instantiate(*recipe);
        object.transform().SetPosition({item.x, item.y, 0.f});
        for (auto* behaviour : object.GetComponentsInChildren<engine::Component>(true))
            if (dynamic_cast<ProjectileController*>(behaviour) || dynamic_cast<PickupController*>(behaviour))
                behaviour->SetEnabled(false);  // held still for the picture
    }
    for (int i = 0; i < 8; ++i) scene.engine.Step(1.f / 60.f);
    scene.DrawAt(0.f);
    std::filesystem::create_directories(shotFolder);
    EXPECT_TRUE(scene.Save(std::string(shotFolder) + "/items.png"));
}

} // namespace
} // namespace fern
