// A new player's campaign: the bots follow every battle tutorial and every map topic they reach,
// doing what each step asks through the widgets, and the analytics log holds each step once, in
// order. A step the player cannot do is gone past with a note in the log; these runs have none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/campaign/CampaignResult.h"
#include "app/campaign/CampaignRunner.h"
#include "config/RootConfig.h"
#include "config/TutorialConfig.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/PlayerSaveData.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

class TutorialCampaignTest : public ::testing::Test {
protected:
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    fs::path folder = fs::temp_directory_path() / ("fern-tutorial-campaign-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::LogCapture log;

    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    CampaignResult Play(int levels, std::optional<engine::DateTime> startUtc = std::nullopt) {
        CampaignOptions options;
        options.levels = levels;
        options.seed = 1;
        options.dataFolder = folder;
        options.startUtc = startUtc;
        return CampaignRunner(assets).Run(options);
    }
    /// The tutorial steps of the analytics log, in order: "ingame_tutorial_step" and/or
    /// "metagame_tutorial_step" events.
    std::vector<std::string> LoggedSteps(bool ingame, bool metagame) {
        std::vector<std::string> logged;
        std::ifstream file(folder / "event-analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            const std::string name = event.value("name", "");
            if ((ingame && name == "ingame_tutorial_step") || (metagame && name == "metagame_tutorial_step"))
                logged.push_back(event["parameters"]["tutorial_step"].get<std::string>());
        }
        return logged;
    }
    void AppendTopic(std::vector<std::string>& steps, const char* topic) {
        for (const auto& step : assets.database->Require<MetagameTutorialTopicConfig>(topic)->steps) steps.push_back(step->name);
    }
    std::unique_ptr<PlayerSaveData> StoredRecord() {
        auto stored = std::make_unique<PlayerSaveData>();
        stored->UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        stored->Load();
        return stored;
    }
    /// Every topic and battle tutorial was finished, none was gone past.
    void ExpectEveryTutorialDone() {
        EXPECT_FALSE(log.Contains("nothing to press")) << "a step pointed at a widget the player could not press";
        EXPECT_FALSE(log.Contains("did not get their turn"));
        std::unique_ptr<PlayerSaveData> stored = StoredRecord();
        EXPECT_EQ(stored->tutorial.ingameStep, "");
        EXPECT_TRUE(stored->tutorial.topics.empty());
    }
};

TEST_F(TutorialCampaignTest, FourLevelsFollowEveryTutorialTheyReachAndLogEachStepOnceInOrder) {
    const CampaignResult result = Play(4);
    ASSERT_EQ(result.levelsWon, 4) << result.ToJsonLine();

    // The battle tutorials of levels 1 to 4 and the topics their first wins bring, as played:
    // the first win brings the map and the upgrade window (a dino trained, its training
    // skipped), the second the shop, the third the reward track.
    const std::vector<std::vector<const char*>> topicsAfter = {
        {"Topic Map", "Topic Upgrades"}, {"Topic Shop"}, {"Topic Reward Track"}, {}};
    std::vector<std::string> expected;
    for (int level = 1; level <= 4; ++level) {
        for (const auto& step : root.tutorial->FindTutorialForLevel(level)->steps) expected.push_back(step->name);
        for (const char* topic : topicsAfter[static_cast<std::size_t>(level - 1)]) AppendTopic(expected, topic);
    }
    EXPECT_EQ(LoggedSteps(true, true), expected);
    ExpectEveryTutorialDone();
    EXPECT_TRUE(log.Contains("Campaign: pressed Details Skip Button")) << "the upgrade topic's skip was pressed";
}

TEST_F(TutorialCampaignTest, TheFirstIslandAndTheNextOneBringEveryMapTopicOnceInOrder) {
    const CampaignResult result = Play(9);
    ASSERT_EQ(result.levelsWon, 9) << result.ToJsonLine();
    // 1-8's win opens Ashfall: the camera pans there (its layer comes before the tutorials'),
    // then the island chest is introduced.
    std::vector<std::string> expected;
    for (const char* topic : {"Topic Map", "Topic Upgrades", "Topic Shop", "Topic Reward Track", "Topic New Island",
                              "Topic Island Chest"})
        AppendTopic(expected, topic);
    EXPECT_EQ(LoggedSteps(false, true), expected);
    ExpectEveryTutorialDone();
}

TEST_F(TutorialCampaignTest, StarChasingReplaysOnTheSecondIslandBringTheUpgradeHintAndTheBoosterTopic) {
    // The day decides the shop's offers and so the upgrades and the replays' stars: the run
    // starts on a fixed Sunday. Which replays come (and so which hint first) still differs
    // between compilers' floating point, so the test holds to what every run must show.
    const CampaignResult result = Play(14, engine::DateTime(2027, 1, 10, 12, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_EQ(result.levelsWon, 14) << result.ToJsonLine();
    // The player looks back after 2-3 and after 2-6. A replay keeping 2 stars arms the upgrade
    // hint (the coins of the last win still unspent), shown on the next visit; a replay with 11
    // boosters in stock shows the booster topic in deck selection, whose arrow has the player
    // tick three.
    std::vector<std::string> replays;
    for (const CampaignPlayedLevel& played : result.played)
        if (played.isReplay) {
            EXPECT_EQ(played.level.rfind("2-", 0), 0u) << played.level << " is not on the second island";
            EXPECT_EQ(std::count(replays.begin(), replays.end(), played.level), 0) << played.level << " replayed twice";
            replays.push_back(played.level);
        }
    ASSERT_GE(replays.size(), 2u) << result.ToJsonLine();
    std::vector<std::string> upgradeHintFirst, boostersFirst;
    for (const char* topic : {"Topic Map", "Topic Upgrades", "Topic Shop", "Topic Reward Track", "Topic New Island",
                              "Topic Island Chest"}) {
        AppendTopic(upgradeHintFirst, topic);
        AppendTopic(boostersFirst, topic);
    }
    for (const char* topic : {"Topic Upgrade Hint", "Topic Boosters"}) AppendTopic(upgradeHintFirst, topic);
    for (const char* topic : {"Topic Boosters", "Topic Upgrade Hint"}) AppendTopic(boostersFirst, topic);
    const std::vector<std::string> logged = LoggedSteps(false, true);
    EXPECT_TRUE(logged == upgradeHintFirst || logged == boostersFirst) << ::testing::PrintToString(logged);
    ExpectEveryTutorialDone();
    // Boosters are kept (first attempts and replays go without) until the topic's arrow asks.
    int withThree = 0;
    for (const std::string& level : replays)
        withThree += log.Contains("Campaign: pressed play for level " + level + " with 3 boosters") ? 1 : 0;
    EXPECT_EQ(withThree, 1) << "the booster topic's arrow was followed in one replay";
    EXPECT_TRUE(log.Contains("Campaign: pressed play for level 2-4 with 0 boosters"));
}

TEST_F(TutorialCampaignTest, TheUpgradeHintSavedAsDueIsFollowedOnTheFirstMapVisit) {
    {
        // A player with 1-1 won whose last result made the upgrade hint due.
        PlayerSaveData stored;
        engine::DataFolder::Prepare(folder);
        stored.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
        stored.worldMap.MarkLevelAsCompleted(LevelId(0, 0), 3);
        stored.worldMap.MarkStarsAsClaimed(0);
        stored.worldMap.StoreLastPlayedLevel(LevelId(0, 0));
        stored.hints.SetUpgradeHintAvailable(true);
        stored.Save();
    }
    const CampaignResult result = Play(1);
    ASSERT_EQ(result.levelsWon, 1) << result.ToJsonLine();
    std::vector<std::string> expected;
    AppendTopic(expected, "Topic Upgrade Hint");
    AppendTopic(expected, "Topic Shop");  // 1-2's win
    EXPECT_EQ(LoggedSteps(false, true), expected);
    ExpectEveryTutorialDone();
    EXPECT_FALSE(StoredRecord()->hints.upgradeHintAvailable);
}

} // namespace
} // namespace fern
