// The world map built from the player's record in the game's real scenes: what the islands and
// dots show, what a tap on a dot opens, how Play starts a level, and what a damaged record does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/DeckSelectionWindow.h"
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

/// Notes the metagame requests the screens send.
class BusLog : public MetagameEventListener {
public:
    BusLog() { MetagameEventService::Instance().AddListener(*this); }
    ~BusLog() override { MetagameEventService::Instance().RemoveListener(*this); }
    void HandleEvent(MetagameEvent& e) override {
        if (auto* start = dynamic_cast<LevelStartEvent*>(&e)) starts.push_back(*start);
        if (dynamic_cast<ShowOutOfEnergyWindowEvent*>(&e)) ++outOfEnergy;
        if (auto* choose = dynamic_cast<ChooseLevelEvent*>(&e)) chosen.push_back(choose->levelId);
        if (auto* claim = dynamic_cast<ClaimUnlockableEvent*>(&e); claim && claim->source == AnalyticsCurrencySource::IslandChest)
            ++chestClaims;
        if (dynamic_cast<ShowShopWindowEvent*>(&e)) ++shopRequests;
        if (dynamic_cast<GotoStartScreenEvent*>(&e)) ++titleRequests;
    }
    int chestClaims = 0;
    int shopRequests = 0;
    int titleRequests = 0;
    std::vector<LevelStartEvent> starts;
    std::vector<LevelId> chosen;
    int outOfEnergy = 0;
};

class WorldMapSceneTest : public ::testing::Test, public test::WorldMapRun {
protected:
    BusLog bus;
    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    IslandPanel& Panel(int island) {
        return *Find<IslandsController>()->FindIslandControllerByIndex(island)->islandPanel;
    }
};

TEST_F(WorldMapSceneTest, TheMapShowsTheRecordsProgressAndATappedDotOpensTheDeckSelectionOnce) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
    Save().worldMap.MarkLevelAsCompleted({0, 1}, 2);
    Save().worldMap.MarkStarsAsClaimed(0);
    Launch();
    ASSERT_TRUE(OnMap());
    Seconds(1.f);

    // Island 1 open with its stars; island 2 locked with its requirement; island 3 further off.
    EXPECT_FALSE(Panel(0).model.isInactive);
    EXPECT_EQ(Panel(0).view.starsText->text, "5 / 24");
    EXPECT_FALSE(Panel(1).model.isInactive);
    EXPECT_FALSE(Panel(1).model.isUnlocked);
    EXPECT_EQ(Panel(1).view.starsText->text, std::to_string(root.world->islands[1]->StarsToUnlock()));
    EXPECT_TRUE(Panel(2).model.isInactive);

    // Only the open island has dots: the two won, the next one to play, the rest locked.
    auto& dots = *Find<LevelDotsPanel>();
    ASSERT_EQ(dots.DotsOf(root.world->islands[0].get())->size(), root.world->islands[0]->levels.size());
    EXPECT_EQ(dots.DotsOf(root.world->islands[1].get()), nullptr);
    LevelDotController* third = dots.FindLevelDotByLevelId({0, 2});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->gameObject().name, "LeveDot 1-3");
    EXPECT_TRUE(third->IsActiveLevel());
    EXPECT_TRUE(dots.FindLevelDotByLevelId({0, 3})->model.levelDotInactive);
    EXPECT_EQ(dots.FindLevelDotByLevelId({0, 0})->ShownStars(), 3);

    // A locked dot only wobbles.
    Click("LeveDot 1-5");
    Seconds(0.5f);
    EXPECT_TRUE(bus.chosen.empty());
    EXPECT_FALSE(Windows().HasWindow());

    // A playable dot, tapped twice: one deck selection.
    Click("LeveDot 1-3");
    Click("LeveDot 1-3");
    Seconds(0.6f);
    DeckSelectionWindow* deck = Windows().windows.deckSelectionWindow;
    EXPECT_EQ(Windows().currentWindow.Get(), deck);
    EXPECT_TRUE(deck->IsOpen());
    EXPECT_EQ(deck->view.title->text, "Level 1-3");
    EXPECT_EQ(bus.chosen.size(), 1u) << "the second tap hits the window's backdrop";

    // Its close button takes the player back to the map.
    Click(deck->view.closeButton->gameObject());
    Seconds(0.5f);
    EXPECT_FALSE(Windows().HasWindow());
    EXPECT_FALSE(deck->IsOpen());
}

TEST_F(WorldMapSceneTest, PlayWithEnergyTicksTheCounterAndStartsTheLevel) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 1);
    Save().worldMap.MarkStarsAsClaimed(0);
    Launch();
    Seconds(1.f);
    const int energy = Save().currency.energy;
    ASSERT_GT(energy, 0);
    Click("LeveDot 1-2");
    Seconds(0.6f);
    DeckSelectionWindow& deck = *Windows().windows.deckSelectionWindow;
    ASSERT_TRUE(deck.IsOpen());
    Click("Play Button");
    Seconds(0.3f);
    EXPECT_EQ(deck.view.energyText->text, std::to_string(energy - 1));
    EXPECT_TRUE(bus.starts.empty());
    Seconds(1.2f);
    ASSERT_EQ(bus.starts.size(), 1u);
    EXPECT_EQ(bus.starts[0].levelId, (LevelId{0, 1}));
    Frames(3);
    EXPECT_TRUE(runtime->Scenes().IsLoaded(SceneNames::Ingame));
}

TEST_F(WorldMapSceneTest, TheFasterShotsTimerCountsDownInTheDeckSelectionWhileItRuns) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 1);
    Save().worldMap.MarkStarsAsClaimed(0);
    Save().fasterShotsSaveData.StartTimer(root.timeService->GetLocalTime());
    Launch();
    Seconds(1.f);
    Click("LeveDot 1-2");
    Seconds(0.6f);
    DeckSelectionWindow& deck = *Windows().windows.deckSelectionWindow;
    ASSERT_TRUE(deck.IsOpen());
    EXPECT_TRUE(deck.view.fasterShotTimerPanel->activeSelf());
    EXPECT_FALSE(deck.view.fasterShotsButton->gameObject().activeSelf()) << "nothing to buy while it runs";
    const std::string shown = deck.view.fasterShotTimerText->text;
    EXPECT_TRUE(shown.find(':') != std::string::npos || shown.find('h') != std::string::npos) << shown;
}

TEST_F(WorldMapSceneTest, PlayWithoutEnergyAsksForEnergyInsteadOfStarting) {
    Save().currency.energy = 0;
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 1);
    Save().worldMap.MarkStarsAsClaimed(0);
    Launch();
    Seconds(1.f);
    Click("LeveDot 1-2");
    Seconds(0.6f);
    Click("Play Button");
    Seconds(2.f);
    EXPECT_EQ(bus.outOfEnergy, 1);
    EXPECT_TRUE(bus.starts.empty());
    EXPECT_TRUE(OnMap());
}

TEST_F(WorldMapSceneTest, ProgressTheWorldDoesNotHaveIsLeftOutWithOneWarning) {
    // Stars beyond a level's three, an island the world lacks and a last level outside it.
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 9);
    Save().worldMap.GetOrCreateLevel({6, 2}).acquiredStars = 3;
    Save().worldMap.GetOrCreateIslandSaveData(6).isUnlocked = true;
    Save().worldMap.lastPlayedLevelId = {6, 2};
    engine::LogCapture log;
    Launch();
    Seconds(4.f);
    ASSERT_TRUE(OnMap());
    int warnings = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::Log::Level::Warning && entry.message.find("the world does not have") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    auto& dots = *Find<LevelDotsPanel>();
    EXPECT_EQ(dots.FindLevelDotByLevelId({0, 0})->ShownStars(), 3);
    EXPECT_EQ(dots.FindLevelDotByLevelId({6, 2}), nullptr);
    Click("LeveDot 1-2");
    Seconds(0.6f);
    EXPECT_TRUE(Windows().windows.deckSelectionWindow->IsOpen());
}

TEST_F(WorldMapSceneTest, AWindowOpeningWhileTheScreenChangesShapeStaysOnScreenAndTheMapFillsIt) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 1);
    Save().worldMap.MarkStarsAsClaimed(0);
    Save().currency.energy = 2;  // the refill timer runs
    Launch();
    Seconds(1.f);
    engine::GameObject* timer = Named("Energy Timer");
    ASSERT_NE(timer, nullptr) << "energy below the maximum shows the time to the next refill";
    EXPECT_NE(timer->transform().Find("Time")->gameObject().GetComponent<engine::Text>()->text.find(':'), std::string::npos);

    Click("LeveDot 1-2");
    Frames(4);  // mid-way through the play-in
    struct Shape {
        int w, h;
    } shapes[] = {{1024, 768}, {2520, 1080}, {720, 1280}, {1280, 720}};
    for (const Shape& shape : shapes) {
        runtime->Screen()->display().ResizeHeadless(shape.w, shape.h);
        Frames(3);
        engine::GameObject* window = Named("Deck Selection Window");
        ASSERT_NE(window, nullptr);
        const engine::ScreenRect box = engine::RectTransform::Of(window->transform().Find("Content/Frame")->gameObject()).ScreenBounds();
        EXPECT_GE(box.x, -1.f) << shape.w << "x" << shape.h;
        EXPECT_GE(box.y, -1.f) << shape.w << "x" << shape.h;
        EXPECT_LE(box.x + box.w, static_cast<float>(shape.w) + 1.f) << shape.w << "x" << shape.h;
        EXPECT_LE(box.y + box.h, static_cast<float>(shape.h) + 1.f) << shape.w << "x" << shape.h;
        const engine::ScreenRect sea = engine::RectTransform::Of(*Named("Sea")).ScreenBounds();
        EXPECT_LE(sea.x, 0.f);
        EXPECT_LE(sea.y, 0.f);
        EXPECT_GE(sea.x + sea.w, static_cast<float>(shape.w));
        EXPECT_GE(sea.y + sea.h, static_cast<float>(shape.h));
    }
    Seconds(0.5f);
    EXPECT_TRUE(Windows().windows.deckSelectionWindow->IsOpen());
    EXPECT_FALSE(Windows().IsTransitioning());
}

TEST_F(WorldMapSceneTest, AnIslandWonInFullWakesItsChestAndTheChestAndMainButtonsSendTheirRequests) {
    for (int level = 0; level < 8; ++level) Save().worldMap.MarkLevelAsCompleted({0, level}, 3);
    Save().worldMap.StoreLastPlayedLevel({0, 7});  // the last three stars are new
    // Everything the world hands out, claimed, for the chest's random cards.
    for (const auto& dino : root.world->FindAllDinoConfigs().Values()) {
        Save().dinos.UnlockDino(*dino);
        if (DinoSaveData* record = Save().dinos.FindDinoByName(dino->name)) record->isClaimed = true;
    }
    for (const auto& shot : root.world->FindAllShotConfigs().Values()) {
        Save().shots.UnlockShot(*shot);
        Save().shots.ClaimShot(*shot);
    }
    for (const auto& spell : root.world->FindAllSpellConfigs().Values()) {
        Save().spells.UnlockSpell(*spell);
        Save().spells.ClaimSpell(*spell);
    }
    Launch();
    IslandPanel& panel = Panel(0);
    EXPECT_TRUE(panel.model.canClaimChest);
    EXPECT_TRUE(panel.model.canClaimChestForFirstTime);
    EXPECT_EQ(panel.view.chestImage->sprite.path, IslandPanel::kChestClosedSprite) << "it wakes in its own task";
    // The 24 stars also open island 2, which comes first: its window is answered like a player does.
    UnlockWindow& unlock = *Windows().windows.unlockWindow;
    for (int frame = 0; frame < 60 * 30 && panel.view.chestImage->sprite.path != IslandPanel::kChestReadySprite; ++frame) {
        if (unlock.IsOpen() && !Windows().IsTransitioning()) Click("Unlock OK Button");
        Frames(1);
    }
    EXPECT_EQ(panel.view.chestImage->sprite.path, IslandPanel::kChestReadySprite);
    Seconds(1.f);
    Click("Island Chest");
    Frames(2);
    EXPECT_EQ(bus.chestClaims, 1);
    Seconds(1.f);
    EXPECT_FALSE(panel.model.canClaimChest) << "claimed";
    EXPECT_TRUE(panel.view.openedState->activeSelf());

    Click("Shop Button");
    Frames(2);
    EXPECT_EQ(bus.shopRequests, 1);
    // The shop (and the chest's presentation) answered, the map's back button is free again.
    for (int i = 0; i < 5 && Windows().HasWindow(); ++i) {
        Windows().currentWindow->Close(false);
        Frames(2);
    }
    Click("Back Button");
    Frames(3);
    EXPECT_EQ(bus.titleRequests, 1);
    EXPECT_TRUE(runtime->Scenes().IsLoaded(SceneNames::Start));
}

/// Photographs the map, the deck selection and the unlock window at several screen shapes when
/// FERN_WORLDMAP_SCREENSHOT_DIR names a folder.
TEST_F(WorldMapSceneTest, Screenshots) {
    const char* folder = std::getenv("FERN_WORLDMAP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_WORLDMAP_SCREENSHOT_DIR to write the world-map screenshots";
    std::filesystem::create_directories(folder);
    struct Shape {
        int w, h;
        const char* name;
    } shapes[] = {{1280, 720, "1280x720"}, {1024, 768, "1024x768"}, {720, 1280, "720x1280"}, {2520, 1080, "2520x1080"}};
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
    Save().worldMap.MarkLevelAsCompleted({0, 1}, 2);
    Save().worldMap.MarkLevelAsCompleted({0, 2}, 1);
    for (const Shape& shape : shapes) {
        runtime.reset();
        Launch(shape.w, shape.h);
        Seconds(4.f);
        Screenshot(std::string(folder) + "/map-" + shape.name + ".png");
        if (shape.w == 1280) {
            // Further along: the locked island and the one beyond, under clouds.
            auto* camera = Find<WorldMapCameraController>();
            for (int island : {1, 2}) {
                camera->SetPositionX(Find<IslandsController>()->FindIslandControllerByIndex(island)->MapX() - 900.f);
                Frames(2);
                Screenshot(std::string(folder) + "/map-island" + std::to_string(island + 1) + ".png");
            }
            camera->SetPositionX(0.f);
            Seconds(1.f);
        }
        Click("LeveDot 1-3");
        Seconds(0.6f);
        Screenshot(std::string(folder) + "/deck-" + shape.name + ".png");
        MetagameEvents::ShowUnlockWindow(assets.database->Get<UnlockableConfig>("Stompy Unlock"));
        Seconds(1.f);
        Screenshot(std::string(folder) + "/unlock-" + shape.name + ".png");
    }
}

} // namespace
} // namespace fern
