// A new player's first four levels in the headless campaign: the bots follow every battle
// tutorial and every map topic they reach, and the analytics log holds each step once, in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/campaign/CampaignResult.h"
#include "app/campaign/CampaignRunner.h"
#include "config/RootConfig.h"
#include "config/TutorialConfig.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePreferenceStore.h"
#include "save/PlayerSaveData.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(TutorialCampaignTest, FourLevelsFollowEveryTutorialTheyReachAndLogEachStepOnceInOrder) {
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    RootConfig& root = *assets.database->All<RootConfig>().front();
    const fs::path folder = fs::temp_directory_path() / ("fern-tutorial-campaign-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    CampaignOptions options;
    options.levels = 4;
    options.seed = 1;
    options.dataFolder = folder;
    const CampaignResult result = CampaignRunner(assets).Run(options);
    ASSERT_EQ(result.levelsWon, 4) << result.ToJsonLine();

    std::vector<std::string> logged;
    std::ifstream log(folder / "event-analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("name", "") == "ingame_tutorial_step" || event.value("name", "") == "metagame_tutorial_step")
            logged.push_back(event["parameters"]["tutorial_step"].get<std::string>());
    }

    // The battle tutorials of levels 1 to 4 and the topics their first wins bring, as played.
    std::vector<std::string> expected;
    const char* topicsAfter[] = {"Topic Map", "Topic Shop", "Topic Reward Track", "Topic Upgrades"};
    for (int level = 1; level <= 4; ++level) {
        for (const auto& step : root.tutorial->FindTutorialForLevel(level)->steps) expected.push_back(step->name);
        for (const auto& step : assets.database->Require<MetagameTutorialTopicConfig>(topicsAfter[level - 1])->steps)
            expected.push_back(step->name);
    }
    EXPECT_EQ(logged, expected);

    PlayerSaveData stored;
    stored.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(engine::DataFolder::PreferencesPath(folder)));
    stored.Load();
    EXPECT_EQ(stored.tutorial.ingameStep, "");
    EXPECT_TRUE(stored.tutorial.topics.empty());
    fs::remove_all(folder);
}

} // namespace
} // namespace fern
