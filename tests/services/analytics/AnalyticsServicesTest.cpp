#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/analytics/EventAnalyticsService.h"
#include "services/analytics/ProgressionAnalyticsService.h"
#include "support/RunProgram.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fern {
namespace {

using nlohmann::json;

std::vector<json> Parsed(const LocalServiceLog& log, std::size_t from = 0) {
    std::vector<json> lines;
    for (std::size_t i = from; i < log.Lines().size(); ++i) {
        json line = json::parse(log.Lines()[i]);
        line.erase("seq");
        line.erase("time");
        lines.push_back(line);
    }
    return lines;
}

// Both services see a result after the controller recorded it: the record's counts include it.
struct AnalyticsFixture : ::testing::Test {
    PlayerSaveData save;
    EventAnalyticsService events;
    ProgressionAnalyticsService progression;
    const LevelId level{0, 0};

    void SetUp() override {
        events.Initialize(save, nullptr);
        progression.Initialize(save);
    }
    void Complete(bool won, int stars, int time) {
        if (won)
            save.worldMap.MarkLevelAsCompleted(level, stars);
        else
            save.worldMap.MarkLevelAsFailed(level);
        LevelCompletedEvent e;
        e.isWon = won;
        e.levelId = level;
        e.newStars = stars;
        e.completionTime = time;
        events.HandleEvent(e);
        progression.HandleEvent(e);
    }
};

TEST_F(AnalyticsFixture, ALostThenWonLevelReportsReplayForSuccessButFirstPlayForItsWins) {
    LevelStartEvent start;
    start.levelId = level;
    std::size_t from = events.log.Lines().size(), fromProgression = progression.log.Lines().size();
    events.HandleEvent(start);
    progression.HandleEvent(start);
    EXPECT_EQ(Parsed(events.log, from),
              (std::vector<json>{json::parse(R"({"what":"event","name":"level_start","parameters":{"level_name":"Level-01-01","level_code":1001}})"),
                                 json::parse(R"({"what":"event","name":"spend_virtual_currency","parameters":{"virtual_currency_name":"Energy","value":1,"destination":"GamePlay","item_name":"1-1"}})")}));
    EXPECT_EQ(Parsed(progression.log, fromProgression),
              (std::vector<json>{json::parse(R"({"what":"progression","status":"Start","progression01":"Level","progression02":"Level-01-01"})"),
                                 json::parse(R"({"what":"resource","flow":"Sink","currency":"Energy","amount":1,"itemType":"GamePlay","itemId":"1-1"})")}));

    fromProgression = progression.log.Lines().size();
    Complete(false, 0, 50);
    EXPECT_EQ(Parsed(progression.log, fromProgression),
              (std::vector<json>{json::parse(R"({"what":"design","eventId":"Level:Success:Level-01-01:FirstPlay","value":0.0})"),
                                 json::parse(R"({"what":"progression","status":"Fail","progression01":"Level","progression02":"Level-01-01"})")}));

    from = events.log.Lines().size();
    fromProgression = progression.log.Lines().size();
    Complete(true, 2, 41);
    EXPECT_EQ(Parsed(events.log, from).at(0),
              json::parse(R"({"what":"event","name":"level_end","parameters":{"level_name":"Level-01-01","success":"true","score":2,
                  "level_completion_time":41,"level_replay_count":1,"level_win_count":1,"level_lost_count":1}})"));
    EXPECT_EQ(Parsed(progression.log, fromProgression),
              (std::vector<json>{json::parse(R"({"what":"design","eventId":"Level:Success:Level-01-01:Replay","value":1.0})"),
                                 json::parse(R"({"what":"progression","status":"Complete","progression01":"Level","progression02":"Level-01-01","score":2})"),
                                 json::parse(R"({"what":"design","eventId":"Level:Time:Level-01-01:FirstPlay","value":41.0})"),
                                 json::parse(R"({"what":"design","eventId":"Level:Stars:Level-01-01:FirstPlay","value":2.0})")}));
}

TEST_F(AnalyticsFixture, AFirstWinCountsNoReplay) {
    const std::size_t from = events.log.Lines().size();
    Complete(true, 3, 30);
    const json end = Parsed(events.log, from).at(0)["parameters"];
    EXPECT_EQ(end["level_replay_count"], 0);
    EXPECT_EQ(end["level_win_count"], 1);
    EXPECT_EQ(end["level_lost_count"], 0);
    EXPECT_EQ(json::parse(progression.log.Lines().at(progression.log.Lines().size() - 4))["eventId"],
              "Level:Success:Level-01-01:FirstPlay");
}

TEST_F(AnalyticsFixture, CurrenciesCheatsMaxLevelAndTutorialSteps) {
    CheatAddCurrencyEvent cheat;
    cheat.currency.energy = 100;
    std::size_t from = events.log.Lines().size(), fromProgression = progression.log.Lines().size();
    events.HandleEvent(cheat);
    progression.HandleEvent(cheat);
    EXPECT_EQ(Parsed(events.log, from),
              (std::vector<json>{json::parse(R"({"what":"event","name":"earn_virtual_currency","parameters":{"virtual_currency_name":"Energy","value":100,"source":"Cheat","item_name":"Cheat"}})")}));
    EXPECT_EQ(Parsed(progression.log, fromProgression).size(), 1u);

    GainAnalyticsResourceEvent cards;
    cards.analyticsCurrency = AnalyticsCurrency::DinoCard;
    cards.amount = 3;
    cards.analyticsSource = AnalyticsCurrencySource::StarChest;
    cards.analyticsItem = "1-2";
    fromProgression = progression.log.Lines().size();
    progression.HandleEvent(cards);
    EXPECT_EQ(Parsed(progression.log, fromProgression).at(0),
              json::parse(R"({"what":"resource","flow":"Source","currency":"DinoCard","amount":3,"itemType":"StarChest","itemId":"1-2"})"));

    NewMaxLevelEvent maxLevel;
    maxLevel.maxLevelId = LevelId::Humanized(25, 12);
    from = events.log.Lines().size();
    fromProgression = progression.log.Lines().size();
    events.HandleEvent(maxLevel);
    progression.HandleEvent(maxLevel);
    EXPECT_EQ(Parsed(progression.log, fromProgression),
              (std::vector<json>{json::parse(R"({"what":"custom_dimension","index":1,"value":"Island-20"})"),
                                 json::parse(R"({"what":"custom_dimension","index":2,"value":"Level-10"})")}));
    EXPECT_EQ(Parsed(events.log, from).at(0)["value"], "Level-25-12");
    EXPECT_EQ(Parsed(events.log, from).at(1)["value"], "Island-25");

    MetagameTutorialStepEvent step;
    step.topicName = "Upgrade Dino";
    step.stepName = "Tap the card";
    fromProgression = progression.log.Lines().size();
    from = events.log.Lines().size();
    progression.HandleEvent(step);
    events.HandleEvent(step);
    EXPECT_EQ(Parsed(progression.log, fromProgression).at(1),
              json::parse(R"({"what":"progression","status":"Complete","progression01":"MetagameTutorialStep","progression02":"Upgrade_Dino","progression03":"Tap_the_card"})"));
    EXPECT_EQ(Parsed(events.log, from).at(0)["parameters"],
              json::parse(R"({"tutorial_topic":"Upgrade Dino","tutorial_step":"Tap the card"})"));

    EnableDebugCheatsEvent off;
    from = events.log.Lines().size();
    events.HandleEvent(off);
    EXPECT_EQ(events.log.Lines().size(), from) << "switching the cheats off sends nothing";
}

std::vector<json> LogFile(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(LocalServiceLogTest, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    std::string quoted;
    EXPECT_NO_THROW(quoted = LocalServiceLog::Quote("Level \x90 1-1"));
    EXPECT_EQ(quoted, "\"Level \xEF\xBF\xBD 1-1\"");
}

// The whole game played by the bot: the intro's first level counts as started too.
TEST(AnalyticsCampaignTest, TheLogsOfACampaignHoldEveryLevelsStartAndEnd) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fern-analytics-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const auto run = testing::RunFernmoor("--headless --autoplay --campaign 3 --seed 1 --data-dir '" + folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int starts = 0, ends = 0;
    for (const json& line : LogFile(folder / "event-analytics.jsonl")) {
        if (line.value("name", "") == "level_start" && line["parameters"]["level_name"] == "Level-01-01") ++starts;
        if (line.value("name", "") == "level_end" && line["parameters"]["level_name"] == "Level-01-01") {
            ++ends;
            EXPECT_EQ(line["parameters"]["level_replay_count"], 0);
            EXPECT_EQ(line["parameters"]["level_win_count"], 1);
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    std::vector<std::string> designs;
    for (const json& line : LogFile(folder / "progression-analytics.jsonl"))
        if (line["what"] == "design") designs.push_back(line["eventId"]);
    EXPECT_NE(std::find(designs.begin(), designs.end(), "Level:Success:Level-01-01:FirstPlay"), designs.end())
        << ::testing::PrintToString(designs);
    fs::remove_all(folder);
}

} // namespace
} // namespace fern
