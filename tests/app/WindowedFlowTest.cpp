// The game's flow in a real window (a virtual X display under xvfb-run): the start screen, a
// click on start, on the first level dot and on deck selection's play button starts the
// battle; a second start on the same data folder shows the progress kept. Clicks go through
// SDL's event queue as a person's mouse. Opens windows only when FERNMOOR_WINDOWED_TESTS=1 and
// there is a display: scripts/xvfb-flow runs it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/ContentScene.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/campaign/BotFinger.h"
#include "app/campaign/CampaignRunner.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/PlayerSession.h"
#include "app/startup/QuitDialog.h"
#include "battle_ui/ButtonController.h"
#include "app/startup/StartScreenController.h"
#include "common/scenes/SceneNames.h"
#include "config/RootConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/PlayerSaveData.h"
#include "support/WindowClicks.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

/// One launch of the windowed game on a data folder.
class WindowedGame {
public:
    WindowedGame(GameAssets& assets, const fs::path& folder) : session(assets, folder) {
        runtime = std::make_unique<GameRuntime>(assets, GameRuntimeOptions{.seed = 1,
                                                                           .isHeadless = false,
                                                                           .services = &session.services,
                                                                           .screen = GameScreenOptions{false, 1280, 720}});
        runtime->Engine().SetHeadless(false);
    }
    PlayerSaveData& save() { return *session.root().playerSaveData; }
    engine::Engine& engine() { return runtime->Engine(); }

    bool WaitFor(std::string_view scene, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            const engine::Scene* shown = ContentScene();
            LoadingScreen* loading = LoadingScreen::Current();
            if (shown && shown->name() == scene && loading && !loading->IsShown()) return true;
            runtime->Step();
        }
        return false;
    }
    /// Waits for the first reachable button of the shown scene that `wanted` picks, then
    /// clicks it through the window.
    bool Click(const std::function<bool(const engine::Button&)>& wanted, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (engine::Button* button = Find(wanted)) {
                testing::ClickInWindow(engine(), button->gameObject(), runtime->Screen()->display().window()->id());
                return true;
            }
            runtime->Step();
        }
        return false;
    }
    void Step(int frames) { runtime->Step(frames); }
    void PressKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = runtime->Screen()->display().window()->id();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&e);
            runtime->Step();
        }
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(runtime->Screen()->display().window()->native(), w, h);
        for (int i = 0; i < 5 && engine::Screen::width() != w; ++i) {
            SDL_Delay(20);
            runtime->Step();
        }
        runtime->Step();
    }
    bool Click(const std::string& name, int limit = 300) {
        return Click([&name](const engine::Button& button) { return button.gameObject().name == name; }, limit);
    }

private:
    engine::Button* Find(const std::function<bool(const engine::Button&)>& wanted) {
        const engine::Scene* scene = ContentScene();
        if (!scene) return nullptr;
        std::vector<engine::Button*> buttons;
        scene->FindObjectsOfType(buttons);
        for (engine::Button* button : buttons)
            if (wanted(*button) && button->IsInteractable() && BotFinger::IsReachable(button->gameObject()))
                return button;
        return nullptr;
    }

    PlayerSession session;
    std::unique_ptr<GameRuntime> runtime;
};

TEST(WindowedFlowTest, StartTheFirstLevelDotAndPlayStartTheBattleAndASecondStartShowsTheProgress) {
    if (!testing::MayOpenWindows()) GTEST_SKIP() << "opens a window: scripts/xvfb-flow runs it under xvfb-run";
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    ASSERT_TRUE(assets.problems.empty());
    const fs::path folder = fs::temp_directory_path() / ("fern-windowed-flow-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    {
        // A player who has won level 1-1.
        CampaignRunner runner(assets);
        CampaignOptions options;
        options.dataFolder = folder;
        ASSERT_EQ(runner.Run(options).levelsWon, 1);
    }
    int energyBefore = 0;
    {
        WindowedGame game(assets, folder);
        ASSERT_TRUE(game.WaitFor(SceneNames::Start)) << "the start screen shows";
        energyBefore = game.save().currency.energy;
        ASSERT_TRUE(game.Click("Start Game Button"));
        ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap));
        // The map may first present what the last battle unlocked: the player reads and closes
        // it, then taps the first level dot and plays.
        auto firstDot = [](const engine::Button& button) { return button.gameObject().name.find("1-1") != std::string::npos; };
        bool played = false;
        for (int tries = 0; tries < 20 && !played; ++tries) {
            if (game.Click("Play Button", 1))
                played = true;
            else if (!game.Click("Unlock OK Button", 1))
                game.Click(firstDot, 60);
        }
        ASSERT_TRUE(played) << "the first level dot, then deck selection's play";
        ASSERT_TRUE(game.WaitFor(SceneNames::Ingame)) << "the battle starts";
        EXPECT_EQ(game.save().currency.energy, energyBefore - 1);
    }
    {
        WindowedGame game(assets, folder);
        ASSERT_TRUE(game.WaitFor(SceneNames::Start));
        auto* start = engine::SceneManager::Instance().FindObjectOfType<StartScreenController>();
        ASSERT_NE(start, nullptr);
        ASSERT_NE(start->view.progressLabel, nullptr);
        EXPECT_NE(start->view.progressLabel->text.find("Stars: "), std::string::npos) << "the progress kept";
        EXPECT_LE(game.save().currency.energy, energyBefore - 1) << "the energy spent was saved";
        ASSERT_TRUE(game.Click("Start Game Button"));
        ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap));

        // Escape asks whether to leave; resizing while its window plays in keeps it on the screen
        // at 4:3, 21:9 and phone portrait.
        game.Step(240);  // what the map presents on arrival has played
        game.PressKey(SDLK_ESCAPE);
        auto* dialog = engine::SceneManager::Instance().FindObjectOfType<QuitDialog>(true);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->IsOpen());
        for (auto [w, h] : {std::pair{960, 720}, std::pair{1680, 720}, std::pair{405, 720}}) {
            game.Resize(w, h);
            for (engine::Button* button : {dialog->keepPlayingButton->view.button, dialog->titleScreenButton->view.button,
                                           dialog->quitGameButton->view.button}) {
                engine::ScreenRect r = engine::RectTransform::Of(button->gameObject()).ScreenBounds();
                EXPECT_TRUE(r.x >= -1.f && r.y >= -1.f && r.right() <= w + 1.f && r.bottom() <= h + 1.f)
                    << button->gameObject().name << " leaves the " << w << "x" << h << " screen";
            }
        }
        EXPECT_TRUE(game.Click("Keep Playing Button"));
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace fern
