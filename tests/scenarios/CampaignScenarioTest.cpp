#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "../app/autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/campaign/CampaignBot.h"
#include "app/campaign/CampaignResult.h"
#include "app/campaign/CampaignRunner.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

class CampaignScenarioTest : public ::testing::Test {
protected:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    // Process id and test name keep parallel runs and the tests of this fixture out of each
    // other's saves.
    fs::path folder = fs::temp_directory_path() / ("fern-campaign-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());

    // Cleared before the test too, because a run that broke off may have left a save that would no
    // longer count as a new player.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    CampaignResult Play(int levels) {
        CampaignOptions options;
        options.levels = levels;
        options.seed = 1;
        options.dataFolder = folder;
        return CampaignRunner(assets).Run(options);
    }
    /// The record as the next launch would read it from the folder.
    std::unique_ptr<PlayerSaveData> StoredRecord() {
        auto record = std::make_unique<PlayerSaveData>();
        record->UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        record->Load();
        return record;
    }
    /// The result's progress part, as the stored record gives it.
    std::string StoredLine(const CampaignResult& printed) {
        CampaignResult stored = CampaignResult::FromSave(root, *StoredRecord());
        stored.levelsPlayed = printed.levelsPlayed;
        stored.levelsWon = printed.levelsWon;
        stored.stopReason = printed.stopReason;
        stored.played = printed.played;
        stored.windowActions = printed.windowActions;
        return stored.ToJsonLine();
    }
};

TEST_F(CampaignScenarioTest, ANewPlayerPlaysFromTheIntroAndASecondRunContinuesTheSave) {
    const CampaignResult first = Play(2);
    EXPECT_EQ(first.levelsWon, 2) << first.ToJsonLine();
    // Fatal on failure, since the entries are indexed below.
    ASSERT_EQ(first.stars.size(), 2u) << first.ToJsonLine();
    EXPECT_EQ(first.stars[0].first, "1-1");
    EXPECT_EQ(first.stars[1].first, "1-2");
    EXPECT_EQ(first.energy, 4) << "the intro's level is free; 1-2 cost one energy";
    EXPECT_EQ(StoredLine(first), first.ToJsonLine()) << "the save holds what the line says";
    EXPECT_TRUE(fs::exists(folder / "event-analytics.jsonl"));

    const CampaignResult second = Play(1);
    EXPECT_EQ(second.levelsWon, 1) << second.ToJsonLine();
    // The result lists the whole save, not just this run: two levels from the first run plus the
    // one won now.
    ASSERT_EQ(second.stars.size(), 3u) << second.ToJsonLine();
    EXPECT_EQ(second.stars[0], first.stars[0]);
    EXPECT_EQ(second.stars[1], first.stars[1]);
    EXPECT_EQ(second.stars[2].first, "1-3");
    EXPECT_EQ(StoredLine(second), second.ToJsonLine());
    EXPECT_EQ(root.playerSaveData->worldMap.CountAcquiredStars(), 0) << "the authored record stays untouched";
}

TEST_F(CampaignScenarioTest, TheCampaignPlaysTheMapThroughItsWidgetsAndPhotographsEachScreenOnce) {
    engine::LogCapture log;
    CampaignOptions options;
    options.levels = 8;
    options.seed = 1;
    options.dataFolder = folder;
    options.screenshotsFolder = folder / "shots";
    CampaignRunner runner(assets);
    const CampaignResult result = runner.Run(options);
    EXPECT_EQ(result.levelsWon, 8) << result.ToJsonLine();
    for (const char* pressed : {"Campaign: pressed Start Game Button", "Campaign: pressed Skip Intro Button",
                                "Campaign: pressed Continue Button", "Campaign: tapped the level dot 1-2",
                                "Campaign: pressed play for level 1-2", "Campaign: pressed Unlock OK Button"})
        EXPECT_TRUE(log.Contains(pressed)) << pressed;
    int unlockWindows = 0, okPresses = 0;
    for (const auto& entry : log.Entries()) {
        unlockWindows += entry.message.starts_with("ShowUnlockWindow for ");
        okPresses += entry.message == "Campaign: pressed Unlock OK Button";
        EXPECT_EQ(entry.message.find("Campaign: start level"), std::string::npos) << "the level starts from deck selection";
        EXPECT_EQ(entry.message.find("Campaign: claim island"), std::string::npos) << "the map claims its islands";
        for (const char* sent : {"Campaign: train", "Campaign: level up", "Campaign: skip"})
            EXPECT_FALSE(entry.message.starts_with(sent)) << "upgrades go through the upgrade window: " << entry.message;
    }
    EXPECT_GT(result.windowActions.upgrade, 0) << result.ToJsonLine();
    EXPECT_TRUE(log.Contains("Campaign: pressed Details Buy Button"));
    EXPECT_NE(result.ToJsonLine().find("\"windowActions\":{\"shop\":"), std::string::npos);
    EXPECT_GE(result.windowActions.shop, 1) << "today's free gift taken in the shop";
    EXPECT_TRUE(log.Contains("Campaign: took the free gift in the shop"));
    EXPECT_GT(unlockWindows, 0);
    EXPECT_EQ(okPresses, unlockWindows) << "one press for each unlock window, once it stands still";
    std::vector<std::string> names;
    for (const auto& picture : runner.pictures) names.push_back(picture.filename().string());
    for (const char* wanted : {"loading", "start", "intro", "map", "window-deck-selection-window", "battle", "result",
                               "window-unlock-window"}) {
        int found = 0;
        for (const auto& name : names) found += name.find(std::string("-") + wanted + ".png") != std::string::npos;
        EXPECT_EQ(found, 1) << wanted;
    }
    if (::testing::Test::HasFailure())
        for (const auto& entry : log.Entries())
            if (entry.message.find("Campaign") != std::string::npos || entry.message.find("Unlock") != std::string::npos ||
                entry.message.find("Screenshot") != std::string::npos || entry.message.find("Task") != std::string::npos)
                std::printf("  %s\n", entry.message.c_str());
}

TEST_F(CampaignScenarioTest, AReadyIslandChestIsTappedOnTheMapAndItsChestOpened) {
    {
        // Every level of island 1 won with three stars, the stars seen on the map.
        PlayerSaveData stored;
        engine::DataFolder::Prepare(folder);
        stored.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        const auto& island = root.world->islands[0];
        for (std::size_t l = 0; l < island->levels.size(); ++l)
            stored.worldMap.MarkLevelAsCompleted(LevelId(0, static_cast<int>(l)), 3);
        stored.worldMap.MarkStarsAsClaimed(0);
        stored.worldMap.StoreLastPlayedLevel(LevelId(0, static_cast<int>(island->levels.size()) - 1));
        stored.Save();
    }
    engine::LogCapture log;
    const CampaignResult result = Play(1);
    EXPECT_EQ(result.levelsWon, 1) << result.ToJsonLine();
    EXPECT_TRUE(log.Contains("Campaign: pressed Island Chest"));
    EXPECT_TRUE(StoredRecord()->unlockables.HasClaimed(*root.world->islands[0]->chest)) << "the chest was claimed";
}

/// Runs the map's part of a one-level campaign on the stored record (the battle is cut short)
/// and returns what it did, with the names of the pictures it took.
CampaignResult PlayTheMap(const fs::path& folder, GameAssets& assets, std::vector<std::string>& pictures) {
    CampaignOptions options;
    options.levels = 1;
    options.seed = 1;
    options.dataFolder = folder;
    options.screenshotsFolder = folder / "shots";
    options.framesPerLevel = 60 * 60;
    CampaignRunner runner(assets);
    CampaignResult result = runner.Run(options);
    for (const auto& picture : runner.pictures) pictures.push_back(picture.filename().string());
    return result;
}

int CountPictures(const std::vector<std::string>& pictures, const std::string& wanted) {
    int found = 0;
    for (const auto& name : pictures) found += name.find("-" + wanted + ".png") != std::string::npos;
    return found;
}

TEST_F(CampaignScenarioTest, TheSpecialOfferIsBoughtInItsWindowAndPresentedAsTheShopPresents) {
    {
        // Island 1 done, 2-2 just won: its special offer waits to be presented.
        auto record = StoredRecord();
        const auto& island = root.world->islands[0];
        for (std::size_t l = 0; l < island->levels.size(); ++l) record->worldMap.MarkLevelAsCompleted(LevelId(0, static_cast<int>(l)), 3);
        record->worldMap.MarkStarsAsClaimed(0);
        record->unlockables.Unlock(*island->chest);
        record->unlockables.Claim(*island->chest);
        record->worldMap.UnlockIsland(1);
        record->worldMap.ClaimIsland(1);
        record->worldMap.MarkLevelAsCompleted(LevelId(1, 0), 2);
        record->worldMap.MarkLevelAsCompleted(LevelId(1, 1), 2);
        record->worldMap.MarkStarsAsClaimed(1);
        record->worldMap.StoreLastPlayedLevel(LevelId(1, 1));
        record->unlockables.Unlock(*assets.database->Get<SpecialOfferUnlockConfig>("Adventurer Offer Unlock"));
        record->currency.diamonds = 500;
        fs::create_directories(folder);
        record->UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        record->Save();
    }
    engine::LogCapture log;
    std::vector<std::string> pictures;
    const CampaignResult result = PlayTheMap(folder, assets, pictures);
    EXPECT_TRUE(log.Contains("Campaign: bought the special offer Adventurer Bundle")) << result.ToJsonLine();
    EXPECT_EQ(result.windowActions.specialOffer, 1) << result.ToJsonLine();
    EXPECT_GE(result.windowActions.shop, 1);
    EXPECT_EQ(CountPictures(pictures, "window-special-offer-window"), 1);
    EXPECT_EQ(CountPictures(pictures, "window-chest-unlock-window"), 1) << "the bundle's chest, card by card";
}

TEST_F(CampaignScenarioTest, OutOfEnergyThePlayerBuysEnergyThroughTheOutOfEnergyWindow) {
    {
        auto record = StoredRecord();
        record->worldMap.MarkLevelAsCompleted(LevelId(0, 0), 3);
        record->worldMap.MarkLevelAsCompleted(LevelId(0, 1), 3);  // its win opened the shop
        record->worldMap.MarkStarsAsClaimed(0);
        record->worldMap.StoreLastPlayedLevel(LevelId(0, 1));
        record->currency.diamonds = 50;
        record->currency.energy = 0;
        fs::create_directories(folder);
        record->UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        record->Save();
    }
    engine::LogCapture log;
    std::vector<std::string> pictures;
    const CampaignResult result = PlayTheMap(folder, assets, pictures);
    EXPECT_TRUE(log.Contains("Campaign: bought energy in the out-of-energy window")) << result.ToJsonLine();
    EXPECT_EQ(result.windowActions.outOfEnergy, 1) << result.ToJsonLine();
    EXPECT_TRUE(log.Contains("Campaign: pressed play for level 1-3")) << "on with the energy bought";
    EXPECT_EQ(CountPictures(pictures, "window-out-of-energy-window"), 1);
}

// Builds a finished save by hand instead of playing through the world: every island unlocked and
// every level completed with three stars.
TEST_F(CampaignScenarioTest, ACampaignBeyondTheLastLevelStopsAndSaysSo) {
    {
        auto record = StoredRecord();
        for (std::size_t i = 0; i < root.world->islands.size(); ++i) {
            record->worldMap.UnlockIsland(static_cast<int>(i));
            for (std::size_t l = 0; l < root.world->islands[i]->levels.size(); ++l)
                record->worldMap.MarkLevelAsCompleted(LevelId(static_cast<int>(i), static_cast<int>(l)), 3);
        }
        // SetUp removed the folder, so it must exist again before the record is saved into it.
        fs::create_directories(folder);
        record->UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        record->Save();
    }
    // Three levels are requested but none is left, so the run must end with a reason and without
    // playing.
    const CampaignResult result = Play(3);
    EXPECT_EQ(result.levelsPlayed, 0);
    EXPECT_NE(result.stopReason.find("stops at the last level"), std::string::npos) << result.stopReason;
}

TEST(CampaignBotTest, TheNextLevelIsTheFirstWithoutStarsAndOnlyOpenLevelsArePlayed) {
    RootConfig& root = *testing_autoplay::AuthoredAssets().database->All<RootConfig>().front();
    // Holds the authored record while an empty one takes its place. The root config is shared with
    // other tests, so it must be put back at the end; the checks in between are all EXPECT, which
    // lets a failed one still reach that line.
    engine::Ref<PlayerSaveData> authored = root.playerSaveData;
    root.playerSaveData = std::make_shared<PlayerSaveData>();
    WorldMapSaveData& map = root.playerSaveData->worldMap;
    // Level ids count from zero, so LevelId(0, 0) is the level shown as 1-1 and LevelId(0, 1) is
    // 1-2.
    EXPECT_EQ(CampaignBot::NextLevel(root), LevelId(0, 0));
    EXPECT_TRUE(CampaignBot::IsLevelOpen(root, LevelId(0, 0)));
    EXPECT_FALSE(CampaignBot::IsLevelOpen(root, LevelId(0, 1)));
    map.MarkLevelAsCompleted(LevelId(0, 0), 1);
    map.MarkLevelAsCompleted(LevelId(0, 2), 2);  // a later level won by a jump: 1-2 still comes first
    EXPECT_EQ(CampaignBot::NextLevel(root), LevelId(0, 1));
    // Being open and being next are separate questions: the fourth level is open because the third
    // is completed, although the second still has no stars.
    EXPECT_TRUE(CampaignBot::IsLevelOpen(root, LevelId(0, 3)));
    EXPECT_FALSE(CampaignBot::IsLevelOpen(root, LevelId(1, 0))) << "the next island is still closed";
    root.playerSaveData = authored;
}

} // namespace
} // namespace fern
