// The world map's presentations in the real scene: the task queue runs them one at a time in
// their fixed order, the unlock window says what was earned, an island unlocked by the last
// level opens with its pan and dots, and the camera follows swipes and keys inside the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/IslandConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Text.h"
#include "engine/ui/windows/WindowController.h"
#include "metagame/MetagameEvents.h"
#include "widgets/RewardCardController.h"
#include "worldmap/IslandController.h"
#include "worldmap/IslandsController.h"
#include "worldmap/LevelDotController.h"
#include "worldmap/LevelDotsPanel.h"
#include "worldmap/UnlockWindow.h"
#include "worldmap/WorldMapCameraController.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"

namespace fern {
namespace {

class WorldMapTasksTest : public ::testing::Test, public test::WorldMapRun {
protected:
    void SetUp() override {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
    }
    WorldMapController& Map() { return *Find<WorldMapController>(); }
    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    UnlockWindow& Unlock() { return *Windows().windows.unlockWindow; }
    template <class T>
    engine::Ref<T> Asset(const std::string& name) {
        return assets.database->Get<T>(name);
    }
    /// A task that notes its name, waits `frames` frames and, with `fail`, throws.
    MetagameTask Noting(std::vector<std::string>& log, std::string name, MetagameTask::Layer layer,
                        MetagameTask::OrderInLayer order = MetagameTask::OrderInLayer::Normal, bool blockInput = false,
                        bool fail = false) {
        MetagameTask task;
        task.layer = layer;
        task.orderInLayer = order;
        task.blockInput = blockInput;
        task.source = name;
        task.action = [&log, name, fail]() -> engine::Task {
            log.push_back(name);
            co_await engine::NextFrame();
            co_await engine::NextFrame();
            if (fail) throw std::runtime_error("broken presentation");
        };
        return task;
    }
};

TEST_F(WorldMapTasksTest, TasksRunOneAtATimeInTheirOrderAndAFailingOneIsSkipped) {
    Launch();
    Seconds(0.5f);
    std::vector<std::string> ran;
    using L = MetagameTask::Layer;
    // Queued in the wrong order on purpose, all in one frame.
    Map().EnqueueTask(Noting(ran, "tutorial", L::Tutorial));
    Map().EnqueueTask(Noting(ran, "chest", L::IslandChestUnlocked, MetagameTask::OrderInLayer::Normal, true, true));
    Map().EnqueueTask(Noting(ran, "offer", L::SpecialOfferWindow));
    Map().EnqueueTask(Noting(ran, "island", L::IslandUnlocked));
    Map().EnqueueTask(Noting(ran, "dino", L::LevelUnlockWindow));
    Map().EnqueueTask(Noting(ran, "early tutorial", L::LevelStars, MetagameTask::OrderInLayer::Before));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"early tutorial"})) << "one at a time";
    engine::LogCapture log;
    engine::GameObject* blocker = Map().view.inputBlocker;
    bool blockedDuringChest = false;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        if (!ran.empty() && ran.back() == "chest" && Map().currentTask) blockedDuringChest |= blocker->activeSelf();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"early tutorial", "dino", "island", "offer", "chest", "tutorial"}));
    EXPECT_TRUE(blockedDuringChest);
    EXPECT_FALSE(blocker->activeSelf()) << "released after the failing task";
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "broken presentation"));
    EXPECT_FALSE(Map().currentTask.has_value());
}

TEST_F(WorldMapTasksTest, TheUnlockWindowShowsWhatWasEarnedOneAfterAnother) {
    Launch();
    Seconds(0.5f);
    struct Case {
        engine::Ref<UnlockableConfig> unlockable;
        UnlockWindow::Presentation presentation;
        std::string kind;
        bool card;
    } cases[] = {
        {Asset<UnlockableConfig>("Stompy Unlock"), UnlockWindow::Presentation::Dino, "New dino!", true},
        {Asset<UnlockableConfig>("Ice Shot Unlock"), UnlockWindow::Presentation::Shot, "New shot!", true},
        {Asset<UnlockableConfig>("Rage Spell Unlock"), UnlockWindow::Presentation::Spell, "New spell!", true},
        {Asset<UnlockableConfig>("Shop Feature Unlock"), UnlockWindow::Presentation::Feature, "Now open!", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.unlockable) << c.kind;
        MetagameEvents::ShowUnlockWindow(c.unlockable);
    }
    // Equal orderings come out in heap order, so the cases are matched by what is shown.
    std::vector<UnlockWindow::Presentation> shown;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Seconds(0.6f);
        ASSERT_TRUE(Unlock().IsOpen()) << i;
        EXPECT_EQ(Windows().currentWindow.Get(), &Unlock());
        const Case* c = nullptr;
        for (const Case& candidate : cases)
            if (candidate.presentation == Unlock().presentation()) c = &candidate;
        ASSERT_NE(c, nullptr);
        shown.push_back(c->presentation);
        EXPECT_EQ(Unlock().view.kindLabel->text, c->kind);
        EXPECT_FALSE(Unlock().view.title->text.empty()) << c->kind;
        ASSERT_NE(Unlock().view.card, nullptr);
        EXPECT_EQ(Unlock().view.card->gameObject().activeSelf(), c->card) << c->kind;
        if (c->card) {
            EXPECT_EQ(Unlock().view.card->model().title, Unlock().view.title->text);
        }
        Click("Unlock OK Button");
        Seconds(0.1f);
        EXPECT_EQ(Unlock().windowState, engine::WindowController::WindowState::Closed) << c->kind;
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "each shown once";
    Seconds(1.f);
    EXPECT_FALSE(Windows().HasWindow());
}

TEST_F(WorldMapTasksTest, AnIslandUnlockedByTheLastLevelOpensWithItsPanDotsAndWindow) {
    // Enough stars for island 2, won on the last level of island 1: the island is unlocked in
    // the record but not yet seen on the map.
    const IslandConfig& second = *root.world->islands[1];
    for (int level = 1; level < 8; ++level) Save().worldMap.MarkLevelAsCompleted({0, level}, 3);
    Save().worldMap.MarkStarsAsClaimed(0);
    Save().worldMap.UnlockIsland(1);
    Save().worldMap.StoreLastPlayedLevel({0, 7});
    Launch();
    Frames(2);
    LevelDotsPanel& dots = *Find<LevelDotsPanel>();
    IslandPanel& panel = *Find<IslandsController>()->FindIslandControllerByIndex(1)->islandPanel;
    ASSERT_NE(dots.DotsOf(&second), nullptr);
    for (LevelDotController* dot : *dots.DotsOf(&second)) EXPECT_FALSE(dot->gameObject().activeSelf()) << "shown by the task";
    EXPECT_TRUE(panel.model.isUnlockAnimWaitingHack || panel.model.isUnlockAnimRunningHack);
    WorldMapCameraController& camera = *Find<WorldMapCameraController>();
    const float start = camera.PositionX();

    for (int frame = 0; frame < 60 * 20 && !Unlock().IsOpen(); ++frame) Frames(1);
    ASSERT_TRUE(Unlock().IsOpen()) << "the island's own window ends the unlock";
    Seconds(0.5f);
    EXPECT_EQ(Unlock().presentation(), UnlockWindow::Presentation::Island);
    EXPECT_EQ(Unlock().view.title->text, "Ashfall") << "the island's name from the string table (" << second.name << ")";
    EXPECT_NEAR(camera.PositionX(), camera.ComputeIslandCameraPositionX(&second), 1.f);
    EXPECT_GT(camera.PositionX(), start + 500.f);
    for (LevelDotController* dot : *dots.DotsOf(&second)) EXPECT_TRUE(dot->gameObject().activeSelf());
    EXPECT_FALSE(panel.model.isUnlockAnimWaitingHack);
    EXPECT_EQ(panel.view.starsText->text, "0 / " + std::to_string(second.CountAvailableStars()));
    EXPECT_TRUE(Map().view.inputBlocker->activeSelf()) << "the map stays blocked, the window takes taps";

    Click("Unlock OK Button");
    Seconds(6.f);
    EXPECT_NEAR(camera.PositionX(), camera.ComputeIslandCameraPositionX(root.world->islands[0].get()), 2.f)
        << "back to where the player came from";
    EXPECT_FALSE(Map().view.inputBlocker->activeSelf());
    EXPECT_TRUE(Save().worldMap.GetIslandSaveData(1).isClaimed);
}

TEST_F(WorldMapTasksTest, TheCameraFollowsSwipesAndKeysAndEasesBackInsideTheIslands) {
    Launch();
    Seconds(1.f);
    WorldMapCameraController& camera = *Find<WorldMapCameraController>();
    IslandsController& islands = *Find<IslandsController>();
    const float first = islands.FindIslandControllerByIndex(0)->MapX();
    const float last = islands.FindIslandControllerByIndex(2)->MapX();
    camera.SetPositionX(first);

    // A swipe to the left moves the map along to the right, one to one, and keeps going.
    engine::UiPointer pointer(runtime->Engine());
    pointer.DragScreen({900.f, 230.f}, {500.f, 230.f}, 8);
    const float afterSwipe = camera.PositionX();
    EXPECT_GT(afterSwipe, first + 400.f) << "400 px at 720 px high is 600 map units";
    Seconds(1.f);
    EXPECT_GT(camera.PositionX(), afterSwipe) << "the fling carries on";

    // Flung far past the last island, it comes back to it.
    camera.SetVelocity(400.f);
    Seconds(4.f);
    EXPECT_NEAR(camera.PositionX(), last, 1.f);

    // The arrow keys steer it back.
    engine::Input::QueueKey(engine::KeyCode::LeftArrow, true);
    Seconds(1.f);
    engine::Input::QueueKey(engine::KeyCode::LeftArrow, false);
    Frames(1);
    EXPECT_LT(camera.PositionX(), last - 500.f);

    // Not while a window is open.
    Click("LeveDot 1-1");
    Seconds(0.6f);
    ASSERT_TRUE(Windows().HasWindow());
    camera.SetVelocity(0.f);
    const float beforeKeys = camera.PositionX();
    engine::Input::QueueKey(engine::KeyCode::RightArrow, true);
    Seconds(0.5f);
    engine::Input::QueueKey(engine::KeyCode::RightArrow, false);
    Frames(1);
    EXPECT_NEAR(camera.PositionX(), beforeKeys, 1.f);
}

} // namespace
} // namespace fern
