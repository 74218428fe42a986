// Time to draw one frame of a busy battle with the software renderer at 1280x720: a parallax
// background, 100 units of four sprites each (half of them mirrored), hit effects with
// particles, floating damage numbers and a HUD of panels, icons and labels on top.
// Target: under 8 ms per frame.
//
//   cmake --preset release && cmake --build --preset release && build/release/render_bench
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelCompositor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace fern::engine;

namespace {

/// Stand-in art: shapes with soft transparency, like the game's SVGs.
void WriteSprites(const std::filesystem::path& root) {
    // The viewBox equals the pixel size, so body coordinates are pixels of the picture. The stream
    // is a temporary, which closes the file at the end of the statement, before any sprite is
    // read.
    auto write = [&](const std::string& name, int w, int h, const std::string& body) {
        std::ofstream(root / name) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                                   << "\" viewBox=\"0 0 " << w << " " << h << "\">" << body << "</svg>";
    };
    write("sky.svg", 1920, 1080,
          "<rect width=\"1920\" height=\"1080\" fill=\"#7fb8e6\"/><circle cx=\"1500\" cy=\"200\" r=\"90\" "
          "fill=\"#fff3b0\"/>");
    // T mirrors the previous control point (480, 100) about (960, 300) to (1440, 500), so the left
    // half rises as a hill and the right half dips into a valley.
    write("hills.svg", 1920, 500,
          "<path d=\"M0 300 Q480 100 960 300 T1920 300 V500 H0 Z\" fill=\"#5d9c4c\"/>");
    write("ground.svg", 1920, 300, "<rect y=\"40\" width=\"1920\" height=\"260\" fill=\"#8a6a3e\"/>");
    write("body.svg", 120, 90, "<ellipse cx=\"60\" cy=\"45\" rx=\"58\" ry=\"40\" fill=\"#3f9e5a\" stroke=\"#1d4d2a\" "
                               "stroke-width=\"4\"/>");
    write("head.svg", 70, 60, "<circle cx=\"35\" cy=\"30\" r=\"28\" fill=\"#4cb86a\"/><circle cx=\"45\" cy=\"22\" "
                              "r=\"6\" fill=\"#fff\"/>");
    write("legs.svg", 100, 40, "<rect x=\"10\" width=\"20\" height=\"40\" rx=\"8\" fill=\"#2f7a45\"/><rect x=\"70\" "
                               "width=\"20\" height=\"40\" rx=\"8\" fill=\"#2f7a45\"/>");
    // An opacity of 0.3 makes each shadow blend with what lies under it instead of simply covering
    // it.
    write("shadow.svg", 130, 30,
          "<ellipse cx=\"65\" cy=\"15\" rx=\"62\" ry=\"12\" fill=\"#000\" fill-opacity=\"0.3\"/>");
    write("icon.svg", 64, 64, "<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#e04040\"/>");
    write("panel.svg", 300, 100,
          "<rect width=\"300\" height=\"100\" rx=\"20\" fill=\"#20304a\" fill-opacity=\"0.8\"/>");
}

// Owns a complete scene, its display and a folder of generated sprites. The constructor writes the
// files, opens the display, builds the scene and draws once; afterwards the benchmarks only draw
// or sort, and no one steps the engine.
class BusyBattle {
public:
    BusyBattle() {
        // The process id keeps parallel runs apart. Within one process the name is always the
        // same, so only one BusyBattle may exist at a time: the destructor of one would delete the
        // files of another.
        folder = std::filesystem::temp_directory_path() / ("fernmoor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        WriteSprites(folder);
        DisplayOptions options;
        options.window.width = 1280;
        options.window.height = 720;
        options.renderer.spriteRoot = folder;
        display = Display::Open(engine, options);
        Scene& scene = engine.Scenes().CreateScene("Bench");

        GameObject& cam = scene.CreateGameObject("Main Camera");
        // BM_SortBusyBattle dereferences Camera::main() without a check, so the scene must keep a
        // camera that this lookup finds.
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().orthographicSize = 540.0f;

        // The path serves as both object name and sprite file under the sprite root. The position
        // is local, so with a parent it is an offset from the unit.
        auto sprite = [&](const std::string& path, Vector3 at, const std::string& layer, int order,
                          Transform* parent = nullptr) -> SpriteRenderer& {
            GameObject& o = scene.CreateGameObject(path, parent);
            o.transform().SetLocalPosition(at);
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = SpriteRef{path};
            r.sortingLayerName = layer;
            r.orderInLayer = order;
            return r;
        };
        sprite("sky.svg", {0, 0, 0}, "Background", 0);
        sprite("hills.svg", {0, -200, 0}, "Background", 1);
        sprite("ground.svg", {0, -420, 0}, "Background", 2);

        for (int i = 0; i < 100; ++i) {
            GameObject& unit = scene.CreateGameObject("unit");
            // Units stand 18 apart from x = -900 to 882, in four rows at y = -250, -310, -370 and
            // -430, so neighbours overlap heavily.
            float x = -900.0f + 18.0f * i;
            float y = -250.0f - 60.0f * static_cast<float>(i % 4);
            unit.transform().SetPosition({x, y, 0});
            // The negative scale on the unit mirrors its children too: the head's offset of 45
            // ends up at -45. Odd indices give 50 mirrored units out of 100.
            if (i % 2) unit.transform().SetLocalScale({-1, 1, 1});  // Neanders face left
            // The group sorts a unit as one item, so the orders 0 to 3 below only rank sprites
            // within it. Without it, all shadows would sort before all legs, and overlapping units
            // would mix.
            auto& group = unit.AddComponent<SortingGroup>();
            group.sortingLayerName = "Units";
            // Lower units get higher orders and are drawn in front: y = -250 gives 2500 and y =
            // -430 gives 4300.
            group.orderInLayer = static_cast<int>(-y * 10);
            Transform* t = &unit.transform();
            sprite("shadow.svg", {0, -50, 0}, "Units", 0, t);
            sprite("legs.svg", {0, -35, 0}, "Units", 1, t);
            sprite("body.svg", {0, 0, 0}, "Units", 2, t);
            sprite("head.svg", {45, 40, 0}, "Units", 3, t);
        }

        for (int i = 0; i < 10; ++i) {
            GameObject& fx = scene.CreateGameObject("hit");
            fx.transform().SetPosition({-800.0f + 170.0f * i, -200.0f, 0});
            auto& ps = fx.AddComponent<ParticleSystem>();
            ps.sortingLayerName = "Effects";
            ps.startLifetime = {0.4f, 0.8f};
            ps.startSpeed = {100.0f, 300.0f};
            ps.startSize = {10.0f, 24.0f};
            ps.startColor = MinMaxColor{Color{1, 0.8f, 0.2f, 1}, Color{1, 0.4f, 0.1f, 1}};
            ps.colorOverLifetimeEnabled = true;
            // Alpha falls from 1 to 0 over a particle's life, so most of them are drawn partly
            // transparent.
            ps.colorOverLifetime = ColorGradient{{{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}}};
            ps.rateOverTime = 50.0f;
            ps.shape.type = ParticleShape::Type::Circle;
            ps.shape.radius = 10.0f;
            // One simulated second exceeds the longest lifetime of 0.8 s, so births and deaths
            // have evened out: 50 per second times a mean life of 0.6 s gives about 30.
            for (int k = 0; k < 60; ++k) ps.Simulate(1.0f / 60.0f);  // about 30 particles alive each

            GameObject& number = scene.CreateGameObject("damage", &fx.transform());
            number.transform().SetLocalPosition({0, 80, 0});
            auto& text = number.AddComponent<TextRenderer>();
            // Ten different texts, from "10" to "73", so one cached text can't serve them all.
            text.text = std::to_string(10 + i * 7);
            text.fontSize = 40.0f;
            text.sortingLayerName = "Effects";
        }

        // The HUD, as the UI draws it: panels, icons, counters, buttons.
        display->renderSystem().AddOverlay([](Renderer& r) {
            // Runs inside each DrawFrame, so these lookups and draws are part of the measured
            // time. Coordinates are screen pixels within 1280x720, unlike the world positions
            // above.
            Sprite& panel = r.GetSprite("panel.svg");
            Sprite& icon = r.GetSprite("icon.svg");
            TextStyle label;
            label.size = 28.0f;
            label.weight = FontWeight::Bold;
            for (int i = 0; i < 6; ++i) {
                ScreenRect slot{20.0f + 150.0f * i, 600.0f, 130.0f, 100.0f};
                r.DrawSprite(panel, slot);
                r.DrawSprite(icon, {slot.x + 10, slot.y + 10, 48, 48});
                r.DrawText(std::to_string(25 * (i + 1)), label, {slot.x + 60, slot.y + 10, 60, 48});
                // The bar grows with the slot, from about 18 pixels in the first to the full 110
                // in the sixth.
                r.FillRect({slot.x + 10, slot.y + 70, 110.0f * (i + 1) / 6.0f, 12}, {0.3f, 0.9f, 0.3f, 1});
            }
            r.DrawSprite(panel, {980, 20, 280, 80});
            r.DrawText("1:23", label, {980, 20, 280, 80});
            r.FillRect({20, 20, 400, 24}, {0, 0, 0, 0.5f});
            // Inset by 2 pixels on the dark bar below it, so it has to be drawn second.
            r.FillRect({22, 22, 300, 20}, {0.9f, 0.2f, 0.2f, 1});
            r.DrawText("Apples 42", label, {20, 50, 300, 40});
        });
        // Rendering the sprites from SVG is a one-off cost; left to the first timed frame, it
        // would distort the average.
        display->renderSystem().DrawFrame();  // warm the caches: rasterised sprites, text
    }
    ~BusyBattle() {
        // The display goes first, while the engine it was opened with and its sprite folder still
        // exist.
        display.reset();
        std::error_code ignored;
        // The error_code form reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(folder, ignored);
    }

    Engine engine;
    std::unique_ptr<Display> display;
    std::filesystem::path folder;
};

void BM_DrawBusyBattleFrame(benchmark::State& state) {
    BusyBattle battle;
    RenderSystem& rs = battle.display->renderSystem();
    for (auto _ : state) rs.DrawFrame();
    // The scene holds 403 sprites, 10 particle systems and 10 texts, 423 renderers in all.
    // Comparing "drawn" with "renderers" shows how many of those considered were left out of the
    // last frame; the HUD overlay has no components of its own.
    state.counters["drawn"] = rs.stats().renderersDrawn;
    state.counters["renderers"] = rs.stats().renderersConsidered;
}
BENCHMARK(BM_DrawBusyBattleFrame)->Unit(benchmark::kMillisecond);

// Measures only the building of the draw list, without drawing any pixels, so sorting cost can be
// told apart from the frame time above.
void BM_SortBusyBattle(benchmark::State& state) {
    BusyBattle battle;
    Camera& camera = *Camera::main();
    Bounds visible = camera.visibleBounds();
    // The camera doesn't move during the run, so its view and visible corners are worked out once
    // and stay valid for each Build.
    DrawContext context{battle.display->renderer(), camera.view(), visible.min().xy(), visible.max().xy()};
    // Kept outside the loop so one list serves all iterations, instead of a new one being
    // constructed in each timed pass.
    DrawList list;
    for (auto _ : state) {
        list.Build(context);
        // Makes the result count as used, so the optimiser can't drop the work that produced it.
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_SortBusyBattle)->Unit(benchmark::kMicrosecond);

/// The compositor alone on what costs a battle most: turned limbs. 360 small pictures with soft
/// edges (as rasterised limbs have) at angles all round, onto a 1280x720 screen; tells a
/// change to the sampled path from the noise of a whole frame.
void BM_CompositeTurnedLimbs(benchmark::State& state) {
    constexpr int kW = 40, kH = 28;
    std::vector<std::uint32_t> limb(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // An opaque rounded body fading out over its last pixels.
            const float dx = (x - kW / 2.0f) / (kW / 2.0f), dy = (y - kH / 2.0f) / (kH / 2.0f);
            const float edge = 1.0f - (dx * dx + dy * dy);
            const auto alpha = static_cast<std::uint32_t>(std::clamp(edge * 4.0f, 0.0f, 1.0f) * 255.0f);
            limb[static_cast<std::size_t>(y) * kW + x] = alpha << 24 | 0x8A5A33u;
        }
    SourcePixels source{limb.data(), kW, kH, kW, {}};
    source.content = ContentBounds(source);
    std::vector<std::uint32_t> screen(1280 * 720, 0xFF336699u);
    TargetPixels target{screen.data(), 1280, 720, 1280};
    std::vector<SourceMap> maps;
    for (int i = 0; i < 360; ++i) {
        const double x = 40 + (i * 97) % 1180, y = 300 + (i * 53) % 300;
        maps.push_back(SourceMap::ForRect(kW, kH, x, y, kW, kH, i % 2 == 1, false, i * 7.0 - 1200.0, x + 20, y + 4));
    }
    for (auto _ : state) {
        for (const SourceMap& map : maps) CompositeMapped(source, target, {0, 0, 1280, 720}, map, {});
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_CompositeTurnedLimbs)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
