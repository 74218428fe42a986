// The windowed game on a real (virtual) X display: the window opens, the battle of level 1-1
// is drawn, a mouse click sent through SDL's event queue reaches a HUD button, and resizing
// keeps the HUD on the screen. It opens a window only when FERNMOOR_WINDOWED_TESTS=1 and there
// is a display: scripts/xvfb-check runs it under xvfb-run.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "app/GameWindow.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "config/AudioConfig.h"
#include "config/RootConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "support/WindowClicks.h"

namespace fern {
namespace {

/// The HUD's buttons: active buttons of the battle scene on canvases other than the result
/// screen's.
std::vector<engine::Button*> HudButtons(engine::Scene& battle) {
    std::vector<engine::Button*> all, hud;
    battle.FindObjectsOfType(all);
    for (engine::Button* button : all) {
        engine::Canvas* canvas = engine::RectTransform::Of(button->gameObject()).canvas();
        if (canvas && canvas->gameObject().name != "Result Screen") hud.push_back(button);
    }
    return hud;
}

TEST(WindowedSmokeTest, TheWindowDrawsTheBattleTakesHudClicksAndKeepsTheHudInsideWhenResized) {
    if (!testing::MayOpenWindows())
        GTEST_SKIP() << "opens a window: scripts/xvfb-check runs it under xvfb-run";

    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    std::string problems;
    for (const auto& problem : assets.problems) problems += problem + "\n";
    ASSERT_TRUE(problems.empty()) << problems;

    GameRuntime runtime(assets, {.seed = 1, .screen = GameScreenOptions{false, 960, 540}});
    engine::Engine& engine = runtime.Engine();
    GameScreen* screen = runtime.Screen();
    engine::Window* window = screen->display().window();
    ASSERT_NE(window, nullptr);
    engine.SetHeadless(false);  // every frame is drawn into the window, as in play
    RootConfig& root = *assets.database->All<RootConfig>().front();
    // A level without a tutorial: a tutorial's speech bubble holds the HUD's buttons until read.
    ASSERT_TRUE(StartLevel(engine, root, {2, 3}));
    for (int i = 0; i < 120; ++i) engine.Step(1.f / 60.f);
    engine::Scene* battle = engine.Scenes().GetScene(SceneNames::Ingame);
    ASSERT_NE(battle, nullptr);
    // The result screen waits, hidden, with the game's sounds.
    auto* result = battle->FindObjectOfType<ResultScreenLogic>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isShown());
    EXPECT_TRUE(result->starSound && result->chestOpenSound && result->cardSound);

    // The battle is drawn: scene renderers, and more than a plain background in the window's
    // picture (read back through a screenshot, as a player's capture would see it).
    engine::RenderSystem& render = screen->display().renderSystem();
    std::string shot = (std::filesystem::temp_directory_path() / "fernmoor-windowed-smoke.png").string();
    render.RequestScreenshot(shot);
    ASSERT_TRUE(render.DrawFrame());
    EXPECT_GT(render.stats().renderersDrawn, 0);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < picture->h; y += 30)
        for (int x = 0; x < picture->w; x += 30)
            colours.insert(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch)[x]);
    SDL_FreeSurface(picture);
    std::filesystem::remove(shot);
    EXPECT_GE(colours.size(), 8u) << "the frame is (nearly) blank";

    // A click through the window's event queue reaches a HUD button.
    std::vector<engine::Button*> buttons = HudButtons(*battle);
    std::erase_if(buttons, [](engine::Button* b) { return !b->gameObject().ActiveInHierarchy() || !b->IsInteractable(); });
    ASSERT_FALSE(buttons.empty()) << "the HUD has no button to press";
    engine::Button& button = *buttons.front();
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    engine::Vector2 at = engine::UiPointer::ScreenPoint(engine::RectTransform::Of(button.gameObject()));
    testing::PushMouse(SDL_MOUSEMOTION, at, window->id());
    engine.Step(1.f / 60.f);
    testing::PushMouse(SDL_MOUSEBUTTONDOWN, at, window->id());
    engine.Step(1.f / 60.f);
    testing::PushMouse(SDL_MOUSEBUTTONUP, at, window->id());
    engine.Step(1.f / 60.f);
    EXPECT_EQ(clicks, 1) << "clicked " << button.gameObject().name << " at " << at.x << "," << at.y;

    // Other window shapes: every HUD button stays on the screen.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1600, 600}, std::pair{720, 720}}) {
        SDL_SetWindowSize(window->native(), w, h);
        for (int i = 0; i < 5 && engine::Screen::width() != w; ++i) {
            SDL_Delay(20);
            engine.Step(1.f / 60.f);
        }
        engine.Step(1.f / 60.f);
        ASSERT_EQ(engine::Screen::width(), w);
        ASSERT_EQ(engine::Screen::height(), h);
        for (engine::Button* hudButton : HudButtons(*battle)) {
            if (!hudButton->gameObject().ActiveInHierarchy()) continue;
            engine::ScreenRect r = engine::RectTransform::Of(hudButton->gameObject()).ScreenBounds();
            EXPECT_TRUE(r.x >= -1.f && r.y >= -1.f && r.right() <= w + 1.f && r.bottom() <= h + 1.f)
                << hudButton->gameObject().name << " leaves the " << w << "x" << h << " screen";
        }
    }
}

} // namespace
} // namespace fern
