// The whole flow on the real scenes, headless, the way a player clicks through it: the start
// screen, the intro, the battle and back; retry; the pause screen's way to the map; and the
// player's save kept in the data folder between two launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "../app/autoplay/AutoplaySupport.h"
#include "app/ContentScene.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "app/campaign/BotFinger.h"
#include "app/campaign/CampaignRunner.h"
#include "app/startup/IntroController.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/PlayerSession.h"
#include "battle_ui/DebugPauseScreen.h"
#include "common/scenes/SceneNames.h"
#include "config/IslandConfig.h"
#include "config/LevelConfig.h"
#include "config/WorldConfig.h"
#include "config/RootConfig.h"
#include "app/startup/QuitDialog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"
#include "engine/core/Scene.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// One launch of the game on a data folder, with the headless screen for the clicks.
class Launch {
public:
    Launch(GameAssets& assets, const fs::path& folder) : session(assets, folder) {
        runtime = std::make_unique<GameRuntime>(
            assets, GameRuntimeOptions{.seed = 1, .services = &session.services, .screen = GameScreenOptions{}});
    }
    ~Launch() { runtime.reset(); }

    RootConfig& root() { return session.root(); }
    PlayerSaveData& save() { return *session.root().playerSaveData; }
    void Frames(int count) { runtime->Step(count); }
    std::string Showing() {
        const engine::Scene* scene = ContentScene();
        return scene ? scene->name() : "";
    }
    /// Runs until `scene` shows with the loading screen gone (at most `limit` frames).
    bool WaitFor(std::string_view scene, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            LoadingScreen* loading = LoadingScreen::Current();
            if (Showing() == scene && loading && !loading->IsShown()) return true;
            Frames(1);
        }
        return false;
    }
    /// Clicks the named button of the shown scene where a player would; false when it is not
    /// there to be clicked.
    bool Click(const std::string& button) {
        const engine::Scene* scene = ContentScene();
        if (!scene) return false;
        engine::Button* found = BotFinger::FindButton(const_cast<engine::Scene&>(*scene), button);
        if (!found || !BotFinger::IsReachable(found->gameObject())) return false;
        engine::UiPointer(runtime->Engine()).Click(engine::RectTransform::Of(found->gameObject()));
        return true;
    }
    void PressEscape() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        Frames(40);  // the window plays in or out
    }
    engine::Engine& Engine() { return runtime->Engine(); }
    engine::Scene* Battle() { return runtime->Scenes().GetScene(SceneNames::Ingame); }

private:
    PlayerSession session;
    std::unique_ptr<GameRuntime> runtime;
};

class FlowScenarioTest : public ::testing::Test {
protected:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    fs::path folder = fs::temp_directory_path() / ("fern-flow-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(FlowScenarioTest, ANewPlayerClicksThroughTheIntroIntoTheFirstBattleAndRetryReplaysALostLevel) {
    Launch game(assets, folder);
    ASSERT_TRUE(game.WaitFor(SceneNames::Start));
    ASSERT_TRUE(game.Click("Start Game Button"));
    EXPECT_FALSE(game.Click("Start Game Button")) << "the loading screen swallows a second click";
    ASSERT_TRUE(game.WaitFor(SceneNames::Intro));
    ASSERT_TRUE(game.Click("First Touch Button"));
    ASSERT_TRUE(game.Click("Skip Intro Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::Ingame));
    ASSERT_TRUE(game.root().level);
    EXPECT_EQ(game.root().level->name, game.root().world->islands[0]->levels[0].levelConfig->name);

    // Lost: the result screen's retry plays the same level in a fresh battle scene.
    engine::Scene* first = game.Battle();
    ASSERT_NE(first, nullptr);
    auto* pause = first->FindObjectOfType<DebugPauseScreen>(true);
    ASSERT_NE(pause, nullptr);
    pause->LoseGame();
    game.Frames(60 * 4);
    ASSERT_TRUE(game.Click("Retry Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::Ingame));
    EXPECT_NE(game.Battle(), first) << "a fresh battle";
    const LevelSaveData level = game.save().worldMap.GetLevelSaveDataById(LevelId(0, 0));
    EXPECT_EQ(level.acquiredStars, 0) << "a lost level stays unwon";
    EXPECT_EQ(level.looseCount, 1);
}

TEST_F(FlowScenarioTest, ATapInTheFirstFrameOfANewSceneFallsOnTheLoadingScreen) {
    Launch game(assets, folder);
    ASSERT_TRUE(game.WaitFor(SceneNames::Start));
    ASSERT_TRUE(game.Click("Start Game Button"));
    for (int i = 0; i < 60 && game.Showing() != SceneNames::Intro; ++i) game.Frames(1);
    ASSERT_EQ(game.Showing(), SceneNames::Intro);
    // The intro came at the end of the last frame; the player taps at once.
    const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    engine::Input::QueuePointer(engine::PointerAction::Move, middle);
    engine::Input::QueuePointer(engine::PointerAction::Down, middle);
    game.Frames(1);
    engine::Input::QueuePointer(engine::PointerAction::Up, middle);
    game.Frames(1);
    auto* intro = engine::SceneManager::Instance().FindObjectOfType<IntroController>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->IsSkipButtonShown()) << "the tap fell on the loading screen";
    ASSERT_TRUE(game.WaitFor(SceneNames::Intro));
    ASSERT_TRUE(game.Click("First Touch Button"));
    EXPECT_TRUE(intro->IsSkipButtonShown());
}

TEST_F(FlowScenarioTest, ThePauseScreensWorldMapGoesToTheMapAndALostLevelStaysUnwon) {
    // A returning player with level 1-1 won.
    {
        CampaignRunner runner(assets);
        CampaignOptions options;
        options.levels = 1;
        options.seed = 1;
        options.dataFolder = folder;
        ASSERT_EQ(runner.Run(options).levelsWon, 1);
    }
    Launch game(assets, folder);
    ASSERT_TRUE(game.WaitFor(SceneNames::Start));
    EXPECT_GT(game.save().worldMap.CountAcquiredStars(), 0) << "the start screen loaded the save";
    ASSERT_TRUE(game.Click("Start Game Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap)) << "a player with stars skips the intro";

    const int energy = game.save().currency.energy;
    MetagameEvents::LevelStart(LevelId(0, 1), {});
    ASSERT_TRUE(game.WaitFor(SceneNames::Ingame));
    EXPECT_EQ(game.save().currency.energy, energy - 1);
    ASSERT_TRUE(game.Click("Pause Button"));
    game.Frames(2);
    ASSERT_TRUE(game.Click("World Map Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap));
    EXPECT_EQ(game.Battle(), nullptr);
    EXPECT_EQ(game.save().worldMap.GetLevelSaveDataById(LevelId(0, 1)).acquiredStars, 0);
}

TEST_F(FlowScenarioTest, EscapeOnTheMapAsksWhetherToLeaveAndQuittingWritesThePendingSave) {
    {
        CampaignRunner runner(assets);
        CampaignOptions options;
        options.dataFolder = folder;
        ASSERT_EQ(runner.Run(options).levelsWon, 1);
    }
    Launch game(assets, folder);
    ASSERT_TRUE(game.WaitFor(SceneNames::Start));
    ASSERT_TRUE(game.Click("Start Game Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap));
    auto* dialog = engine::SceneManager::Instance().FindObjectOfType<QuitDialog>(true);
    ASSERT_NE(dialog, nullptr);

    game.PressEscape();
    EXPECT_TRUE(dialog->IsOpen());
    game.PressEscape();
    EXPECT_FALSE(dialog->IsOpen()) << "the back key on the dialog closes it";
    game.PressEscape();
    ASSERT_TRUE(dialog->IsOpen());
    ASSERT_TRUE(game.Click("Keep Playing Button"));
    game.Frames(40);
    EXPECT_FALSE(dialog->IsOpen());

    game.PressEscape();
    ASSERT_TRUE(game.Click("Title Screen Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::Start));
    ASSERT_TRUE(game.Click("Start Game Button"));
    ASSERT_TRUE(game.WaitFor(SceneNames::WorldMap));
    dialog = engine::SceneManager::Instance().FindObjectOfType<QuitDialog>(true);
    ASSERT_NE(dialog, nullptr);
    game.PressEscape();
    // A change in the frame of the quit is written before the game ends.
    game.save().currency.coins = 4321;
    game.save().NotifyChange();
    ASSERT_TRUE(game.Click("Quit Game Button"));
    EXPECT_TRUE(game.Engine().isQuitRequested());
    PlayerSaveData stored;
    stored.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(folder / "prefs.json"));
    stored.Load();
    EXPECT_EQ(stored.currency.coins, 4321);
}

TEST_F(FlowScenarioTest, ASecondLaunchContinuesFromTheSaveAndLeavesItAsItWasWhenNothingIsPlayed) {
    {
        Launch game(assets, folder);
        ASSERT_TRUE(game.WaitFor(SceneNames::Start));
        ASSERT_TRUE(game.Click("Start Game Button"));
        ASSERT_TRUE(game.WaitFor(SceneNames::Intro));
        ASSERT_TRUE(game.Click("First Touch Button"));
        ASSERT_TRUE(game.Click("Skip Intro Button"));
        ASSERT_TRUE(game.WaitFor(SceneNames::Ingame));
        game.save().currency.coins = 1234;  // as if earned
        game.save().NotifyChange();
        game.Frames(2);
    }
    const std::string stored = ReadFile(folder / "prefs.json");
    ASSERT_FALSE(stored.empty()) << "the change was written to the data folder";
    {
        Launch game(assets, folder);
        ASSERT_TRUE(game.WaitFor(SceneNames::Start));
        EXPECT_EQ(game.save().currency.coins, 1234) << "the second launch continues from the save";
        game.Frames(30);
    }
    EXPECT_EQ(ReadFile(folder / "prefs.json"), stored) << "looking at the start screen changes nothing";
}

} // namespace
} // namespace fern
