// Time to draw one frame of a busy battle of the real game with the software renderer at
// 1280x720: level 1-1's "IngameScene" with its background and full HUD, 100 units of the
// authored dinos and Neanders spread over the visible field, and the player's shots flying with
// their effects. Between two measured frames the battle plays one frame on (not measured), so
// units walk, fight and animate as in play. The level's first tutorial bubble is up, so the
// battle lies under its dimmed screen. Target: under 3 ms per frame.
//
//   cmake --preset release && cmake --build --preset release --target draw_frame_bench
//   taskset -c <a quiet core> build/release/draw_frame_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameScenes.h"
#include "app/GameWindow.h"
#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle/UnitController.h"
#include "config/DinoUnitConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/UnitConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiRenderPass.h"
#include "services/audio/GameAudio.h"

using namespace fern;

namespace {

constexpr float kFrame = 1.f / 60.f;

/// Passes every drawing call on and counts the sprite draws, turned and straight (turned ones
/// take the software renderer's slow path).
class CountingRenderer : public engine::Renderer {
public:
    explicit CountingRenderer(engine::Renderer& inner) : inner(inner) {}
    int sprites = 0;
    int rotatedSprites = 0;

    int width() const override { return inner.width(); }
    int height() const override { return inner.height(); }
    void BeginFrame(engine::Color background) override { inner.BeginFrame(background); }
    void EndFrame() override { inner.EndFrame(); }
    void FillRect(const engine::ScreenRect& rect, engine::Color color) override { inner.FillRect(rect, color); }
    void DrawTexture(const engine::Texture& texture, const engine::ScreenRect& dest,
                     const engine::QuadStyle& style) override {
        inner.DrawTexture(texture, dest, style);
    }
    void DrawSprite(engine::Sprite& sprite, const engine::ScreenRect& dest, const engine::QuadStyle& style) override {
        ++sprites;
        if (std::fmod(style.rotation, 360.f) != 0.f) ++rotatedSprites;
        inner.DrawSprite(sprite, dest, style);
    }
    void DrawGeometry(const engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) override {
        inner.DrawGeometry(texture, vertices, vertexCount, indices, indexCount);
    }
    const engine::Texture& SpriteTexture(engine::Sprite& sprite, engine::Vector2 pixelSize) override {
        return inner.SpriteTexture(sprite, pixelSize);
    }
    engine::Sprite& GetSprite(std::string_view path) override { return inner.GetSprite(path); }
    void DrawText(std::string_view text, const engine::TextStyle& style, const engine::ScreenRect& box) override {
        inner.DrawText(text, style, box);
    }
    engine::Vector2 MeasureText(std::string_view text, const engine::TextStyle& style, float wrapWidth) override {
        return inner.MeasureText(text, style, wrapWidth);
    }
    void PushClip(const engine::ScreenRect& rect) override { inner.PushClip(rect); }
    void PopClip() override { inner.PopClip(); }
    bool SavePng(const std::string& path) override { return inner.SavePng(path); }

private:
    engine::Renderer& inner;
};

/// The game running level 1-1 headless with its software screen.
struct BusyBattle {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    engine::PhysicsSystem physics;
    engine::AnimationSystem animation;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<GameScreen> screen;
    GameController* driver = nullptr;
    std::vector<engine::Ref<ShotConfig>> shots;
    std::vector<engine::Ref<DinoUnitConfig>> dinoConfigs;
    std::vector<engine::Ref<NeanderUnitConfig>> neanderConfigs;

    explicit BusyBattle(bool withUnits = true) : isBusy(withUnits) {
        if (!assets.problems.empty()) throw std::runtime_error("the assets have problems: " + assets.problems.front());
        engine::Log::SetPrintLevel(engine::Log::Level::Error);
        engine::Random::InitState(3);
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem(physics);
        engine->AddSystem(animation);
        audio = GameAudio::Start(*engine, true, engine::AssetDatabase::DefaultAssetsRoot());
        RegisterGameScenes(engine->Scenes(), assets);
        engine->Scenes().LoadSceneAsync(SceneNames::App, true);
        screen = GameScreen::Open(*engine, {true, 1280, 720});
        RootConfig& root = *assets.database->All<RootConfig>().front();
        StartLevel(*engine, root, {0, 0});
        for (int i = 0; i < 60; ++i) engine->Step(kFrame);
        driver = engine->Scenes().FindObjectOfType<GameController>();
        if (!driver) throw std::runtime_error("no battle");
        driver->StopSpawning();

        shots = assets.database->All<ShotConfig>();
        dinoConfigs = assets.database->All<DinoUnitConfig>();
        neanderConfigs = assets.database->All<NeanderUnitConfig>();
        TopUp();
    }

    bool isBusy = true;

    /// Spawns until each side has 50 units, then spreads them over the view.
    void TopUp() {
        if (!isBusy) return;
        for (int i = 0; static_cast<int>(driver->dinoUnits.size()) < 50 && i < 50; ++i)
            IngameEvents::SpawnDino(dinoConfigs[static_cast<std::size_t>(i) % dinoConfigs.size()]);
        for (int i = 0; static_cast<int>(driver->neanderUnits.size()) < 50 && i < 50; ++i)
            IngameEvents::SpawnNeander(neanderConfigs[static_cast<std::size_t>(i) % neanderConfigs.size()]);
        engine->Step(kFrame);
        Spread();
    }

    ~BusyBattle() {
        screen.reset();
        engine->RemoveSystem(animation);
        engine->RemoveSystem(physics);
        audio.reset();
        engine.reset();
    }

    /// Puts every unit in the camera's view, dinos on the left half, Neanders on the right.
    void Spread() {
        engine::Camera* camera = engine::Camera::main();
        float centre = camera ? camera->transform().position().x : 0.f;
        int index = 0;
        for (auto* list : {&driver->dinoUnits, &driver->neanderUnits}) {
            bool isDino = list == &driver->dinoUnits;
            for (UnitController* unit : *list) {
                if (unit->unitConfig && unit->unitConfig->movement.isStatic) continue;
                engine::Vector3 p = unit->transform().position();
                float x = centre + (isDino ? -560.f : 40.f) + static_cast<float>((index * 37) % 520);
                unit->transform().SetPosition({x, p.y, p.z});
                ++index;
            }
        }
    }

    int UnitCount() const { return static_cast<int>(driver->dinoUnits.size() + driver->neanderUnits.size()); }
};

/// state.range(0): 1 the busy battle, 0 the same scene without units or shots (background,
/// hero, egg and HUD only), to tell the units' share from the scene's.
void BM_DrawBusyBattleFrame(benchmark::State& state) {
    BusyBattle battle(state.range(0) != 0);
    engine::RenderSystem& render = battle.screen->display().renderSystem();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The player keeps firing, so projectiles and their hit effects are always about.
        if (battle.isBusy && frame % 20 == 0 && !battle.shots.empty()) {
            engine::Camera* camera = engine::Camera::main();
            float x = camera ? camera->transform().position().x : 0.f;
            IngameEvents::FireShot(battle.shots[static_cast<std::size_t>(frame / 20) % battle.shots.size()],
                                   engine::Vector2{x + 200.f, 0.f});
        }
        battle.engine->Step(kFrame);
        if (frame % 120 == 0) battle.TopUp();
        ++frame;
        state.ResumeTiming();
        render.DrawFrame();
    }
    state.counters["units"] = battle.UnitCount();
    state.counters["drawn"] = render.stats().renderersDrawn;
    // One more frame through a counter: how many sprite draws are turned.
    CountingRenderer counting(render.renderer());
    engine::RenderSystem countingSystem(counting);
    engine::UiRenderPass countingUi(countingSystem);
    countingSystem.DrawFrame();
    state.counters["sprites"] = counting.sprites;
    state.counters["turned_sprites"] = counting.rotatedSprites;
}
BENCHMARK(BM_DrawBusyBattleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
