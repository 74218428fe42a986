#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../autoplay/AutoplaySupport.h"
#include "app/AppController.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "app/startup/IntroController.h"
#include "app/startup/PlatformServices.h"
#include "app/startup/StartScreenController.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "metagame/MetagameController.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

/// The game's own scenes on the authored assets, with the player's record on a memory store.
class StartupFlowTest : public ::testing::Test {
protected:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    // A reference into the assets, so what a test changes here is seen by the runtime. It takes
    // the first RootConfig and needs at least one to exist.
    RootConfig& root = *assets.database->All<RootConfig>().front();
    // Keeps the authored record so that TearDown can put it back in place of the copy.
    engine::Ref<PlayerSaveData> authoredSave = root.playerSaveData;
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    // Declared before the runtime, which gets a pointer to it and must not outlive it.
    PlatformServices services;
    std::unique_ptr<GameRuntime> runtime;

    void SetUp() override {
        // The test plays on a copy, so stars and currency won here do not end up in the authored
        // record. The memory store is attached before Enable, so the copy is not enabled with
        // another store.
        root.playerSaveData = engine::DeepCopy(authoredSave);
        root.playerSaveData->UsePreferenceStore(store);
        root.playerSaveData->Enable();
    }
    void TearDown() override {
        // The runtime goes first, while the record its scenes work with is still in place; only
        // then is the copy disabled and replaced.
        runtime.reset();
        root.playerSaveData->Disable();
        root.playerSaveData = authoredSave;
    }
    /// A record with stars stored before launch: the start screen must load it.
    void StoreReturningPlayer() {
        // A separate record writes to the shared store, so the star is absent from the root
        // config's copy until something loads it. Call this before Launch.
        PlayerSaveData stored;
        stored.UsePreferenceStore(store);
        stored.worldMap.MarkLevelAsCompleted(LevelId(0, 2), 1);
        stored.Save();
    }
    void Launch() { runtime = std::make_unique<GameRuntime>(assets, GameRuntimeOptions{.services = &services}); }
    void Frames(int count) { runtime->Step(count); }
    engine::SceneManager& Scenes() { return runtime->Scenes(); }
    bool IsLoaded(std::string_view name) { return Scenes().IsLoaded(name); }
    template <class T>
    T* Find() {
        // Tests search again after a scene switch, since a pointer to a component of an unloaded
        // scene is no longer valid.
        return Scenes().FindObjectOfType<T>();
    }
};

TEST_F(StartupFlowTest, LaunchStartsTheServicesInOrderThenShowsTheStartScreen) {
    engine::LogCapture log;
    Launch();
    Frames(3);
    auto firstSeq = [](const LocalServiceLog& l) {
        return l.Lines().empty() ? -1 : LocalServiceLog::SequenceOf(l.Lines().front());
    };
    auto* notifications = dynamic_cast<LocalNotificationsPlatform*>(services.notifications.Platform());
    ASSERT_NE(notifications, nullptr);
    const std::vector<int> order = {firstSeq(services.progressionAnalytics.log), firstSeq(services.eventAnalytics.log),
                                    firstSeq(notifications->log), firstSeq(services.cloud.log), firstSeq(services.ads.log)};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_GE(order[i], 0) << "service " << i << " was not initialised";
        if (i > 0) { EXPECT_LT(order[i - 1], order[i]) << "service " << i << " out of order"; }
    }
    EXPECT_TRUE(log.Contains("Device Identifier: "));
    EXPECT_EQ(services.cloud.EnvironmentName(), "development");
    EXPECT_EQ(engine::Time::targetFrameRate(), AppController::kFrameRate);
    EXPECT_TRUE(IsLoaded(SceneNames::App));
    EXPECT_TRUE(IsLoaded(SceneNames::Start));
    auto* start = Find<StartScreenController>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->view.buildInfoText.rfind("Version: ", 0), 0u) << start->view.buildInfoText;
}

TEST_F(StartupFlowTest, ANewPlayerGoesThroughTheIntroIntoTheFirstLevelWithoutBoosters) {
    // Two slots are filled in beforehand, so the later check for an empty list proves that
    // starting the game clears them.
    root.chosenBoosters.resize(2);
    Launch();
    Frames(3);
    ASSERT_NE(Find<StartScreenController>(), nullptr);
    Find<StartScreenController>()->StartGame();
    Frames(2);
    EXPECT_FALSE(IsLoaded(SceneNames::Start));
    IntroController* intro = Find<IntroController>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->IsSkipButtonShown());
    // The battle is prepared and preloading; it waits for the intro.
    EXPECT_EQ(root.level, root.world->islands[0]->levels[0].levelConfig);
    EXPECT_TRUE(root.chosenBoosters.empty());
    // Half a second at 60 frames per second, enough to show that the battle does not open by
    // itself while the intro plays.
    Frames(30);
    EXPECT_FALSE(IsLoaded(SceneNames::Ingame));
    // The first touch only brings up the skip button; leaving the intro takes the button itself.
    intro->FirstTouch();
    EXPECT_TRUE(intro->IsSkipButtonShown());
    intro->HandleSkipIntroButton();
    Frames(3);
    EXPECT_TRUE(IsLoaded(SceneNames::Ingame));
    EXPECT_FALSE(IsLoaded(SceneNames::Intro));
    EXPECT_TRUE(IsLoaded(SceneNames::App));
    EXPECT_EQ(Scenes().GetActiveScene()->name(), SceneNames::Ingame);
    EXPECT_NE(Find<MetagameController>(), nullptr) << "the battle's result needs the metagame";
}

TEST_F(StartupFlowTest, TheSkipButtonHidesThreeSecondsAfterTheLastTouchAndTheIntroEndsByItself) {
    Launch();
    Frames(3);
    Find<StartScreenController>()->StartGame();
    Frames(2);
    IntroController* intro = Find<IntroController>();
    ASSERT_NE(intro, nullptr);
    intro->FirstTouch();
    // One second passes before the second touch, so the button's time is partly used up.
    Frames(60);
    intro->FirstTouch();  // restarts the three seconds
    // 170 frames are about 2.8 s after the second touch but 3.8 s after the first, so the button
    // would be hidden by now without the restart. The next 20 frames bring it to about 3.2 s.
    Frames(170);
    EXPECT_TRUE(intro->IsSkipButtonShown());
    Frames(20);
    EXPECT_FALSE(intro->IsSkipButtonShown());
    EXPECT_FALSE(intro->IsActivationAllowed());
    // Runs the whole intro length on top of the frames already played, so its end is certainly
    // passed without a skip.
    Frames(static_cast<int>(intro->introLength * 60));
    EXPECT_TRUE(IsLoaded(SceneNames::Ingame));
    EXPECT_FALSE(IsLoaded(SceneNames::Intro));
}

TEST_F(StartupFlowTest, TheDebugButtonFollowsTheDebugCheatsEvent) {
    Launch();
    Frames(3);
    StartScreenController* start = Find<StartScreenController>();
    ASSERT_NE(start, nullptr);
    // Goes on, off and on again to cover both directions. No frame runs in between, so the view
    // must follow the event at once.
    for (bool areEnabled : {true, false, true}) {
        MetagameEvents::EnableDebugCheats(areEnabled);
        EXPECT_EQ(start->view.isDebugUIButtonShown, areEnabled);
    }
}

TEST_F(StartupFlowTest, TheDebugCheatsAndTheLevelJumpWorkFromTheStartScreen) {
    Launch();
    Frames(3);
    StartScreenController* start = Find<StartScreenController>();
    ASSERT_NE(start, nullptr);
    PlayerSaveData& save = *root.playerSaveData;
    // Energy is compared with its value before the cheat, while the diamonds are expected to start
    // from 0.
    const int energy = save.currency.energy;
    start->view.debugCheatsMenu.AddEnergy();
    start->view.debugCheatsMenu.AddDiamonds();
    EXPECT_EQ(save.currency.energy, energy + DebugCheatsMenu::kCheatEnergy);
    EXPECT_EQ(save.currency.diamonds, DebugCheatsMenu::kCheatDiamonds);

    StartLevelDropdown& jump = start->view.startLevelDropdown;
    ASSERT_EQ(jump.islandOptions.size(), root.world->islands.size());
    EXPECT_EQ(jump.islandOptions[0].rfind("1 - ", 0), 0u) << jump.islandOptions[0];
    // Indices count from 0 and the label from 1, so island 0 and level 3 read "1-4".
    jump.SelectIsland(0);
    jump.SelectLevel(3);
    EXPECT_EQ(jump.gotoLevelLabel, "1-4");
    EXPECT_EQ(jump.levelOptions.size(), root.world->islands[0]->levels.size());
    jump.Go(start->gameObject().scene());
    Frames(3);
    EXPECT_TRUE(IsLoaded(SceneNames::WorldMap));
    EXPECT_FALSE(IsLoaded(SceneNames::Start));
    // The levels before the target get three stars each, and the target itself stays at 0 so that
    // it is the next one to play.
    for (int l = 0; l < 3; ++l) EXPECT_EQ(save.worldMap.GetAquiredStarsForLevel(LevelId(0, l)), 3) << l;
    EXPECT_EQ(save.worldMap.GetAquiredStarsForLevel(LevelId(0, 3)), 0);
    EXPECT_LT(save.currency.diamonds, DebugCheatsMenu::kCheatDiamonds) << "the jump starts a new game";
    // A fresh record on the same store sees only what was saved, not what is merely in memory.
    // Three levels with 3 stars make 9.
    PlayerSaveData reloaded;
    reloaded.UsePreferenceStore(store);
    reloaded.Load();
    EXPECT_EQ(reloaded.worldMap.CountAcquiredStars(), 9) << "the jump's result is saved";
}

TEST_F(StartupFlowTest, AReturningPlayerGoesStraightToTheWorldMap) {
    StoreReturningPlayer();
    Launch();
    Frames(3);
    EXPECT_EQ(root.playerSaveData->worldMap.CountAcquiredStars(), 1) << "the start screen loads the record";
    // The star loaded above is what separates this path from a new player's, who would get the
    // intro here.
    Find<StartScreenController>()->StartGame();
    Frames(2);
    EXPECT_TRUE(IsLoaded(SceneNames::WorldMap));
    EXPECT_FALSE(IsLoaded(SceneNames::Start));
    EXPECT_FALSE(IsLoaded(SceneNames::Intro));
    EXPECT_NE(Find<MetagameController>(), nullptr);
}

TEST(AppControllerTest, AFailingCloudStartIsLoggedAndStartUpGoesOn) {
    // The root config and the services are declared before the engine and so outlive it; the scene
    // callback captures both by reference.
    auto root = std::make_shared<RootConfig>();
    root->playerSaveData = std::make_shared<PlayerSaveData>();
    PlatformServices services;
    engine::Engine engine;
    engine.Scenes().RegisterScene(std::string(SceneNames::App), [&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateGameObject("App");
        // Kept inactive while the component is added and filled in, so the controller does not
        // start before its config and services are set. Activating the object afterwards starts
        // it.
        object.SetActive(false);
        AppController& app = object.AddComponent<AppController>();
        app.config.rootConfig = root;
        app.services = &services;
        app.cloudServicesEnvironment = "";
        object.SetActive(true);
    });
    // Registered empty, because only the fact that start-up reaches this scene matters.
    engine.Scenes().RegisterScene(std::string(SceneNames::Start), [](engine::Scene&) {});
    engine::LogCapture log;
    engine.Scenes().LoadSceneAsync(SceneNames::App, true);
    // Two frames leave room for the App Scene to load and for its start-up to go on to the Start
    // Scene.
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "environment name"));
    EXPECT_FALSE(services.cloud.IsInitialized());
    EXPECT_TRUE(services.ads.IsInitialized()) << "the steps after the cloud start still run";
    EXPECT_TRUE(engine.Scenes().IsLoaded(SceneNames::Start));
}

TEST_F(StartupFlowTest, FocusLossSchedulesTheRemindersAndFocusGainCancelsThem) {
    Launch();
    Frames(3);
    auto* platform = dynamic_cast<LocalNotificationsPlatform*>(services.notifications.Platform());
    ASSERT_NE(platform, nullptr);
    AppController* controller = Find<AppController>();
    ASSERT_NE(controller, nullptr);
    // The focus callback is called directly, in place of a real change of window focus. The first
    // call must fill the schedule, or the empty list after the second would prove nothing.
    controller->OnApplicationFocus(false);
    EXPECT_FALSE(platform->scheduled.empty());
    controller->OnApplicationFocus(true);
    EXPECT_TRUE(platform->scheduled.empty());
}

} // namespace
} // namespace fern

namespace fern {
namespace {

TEST_F(StartupFlowTest, TheStartScreensProgressLineCountsOnlyWhatTheWorldHasAtThreeStarsALevel) {
    WorldMapSaveData& map = root.playerSaveData->worldMap;
    EXPECT_EQ(StartScreenController::ProgressText(root), "") << "a new player";
    map.MarkLevelAsCompleted(LevelId(0, 0), 2);
    map.MarkLevelAsCompleted(LevelId(0, 1), 3);
    map.StoreLastPlayedLevel(LevelId(0, 1));
    EXPECT_EQ(StartScreenController::ProgressText(root), "Stars: 5 - last played level 1-2");
    // A save from another world: stars beyond a level's three, islands and a level it lacks.
    map.islands[0].levels[0].acquiredStars = 9;
    map.MarkLevelAsCompleted(LevelId(40, 2), 3);
    map.lastPlayedLevelId = LevelId(40, 2);
    EXPECT_EQ(StartScreenController::ProgressText(root), "Stars: 6");
}

} // namespace
} // namespace fern
