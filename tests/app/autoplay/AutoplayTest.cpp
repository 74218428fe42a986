// The player bot on the authored world: it wins the first level through the HUD's actions,
// and the run reports itself as one line of JSON.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayRunner.h"
#include "app/autoplay/AutoplaySupport.h"
#include "engine/core/Log.h"
#include "support/RunProgram.h"

namespace fern {
namespace {

using testing_autoplay::AuthoredAssets;
using testing_autoplay::BotGame;

TEST(AutoplayTest, TheBotWinsTheFirstLevelBuyingDinosAndFiringShots) {
    // Humanized takes numbers counted from 1, as in the printed id 1-1.
    const auto& game = BotGame(LevelId::Humanized(1, 1), 0);
    const AutoplayResult& result = game.result;
    EXPECT_EQ(game.errors, "");
    EXPECT_TRUE(result.isWon) << result.ToJsonLine();
    EXPECT_EQ(result.reason, "won");
    EXPECT_GE(result.stars, 1);
    EXPECT_EQ(result.gatesDestroyed, 2);
    EXPECT_GT(result.completionTime, 0);
    // It played: dinos bought and shots fired, each through what the HUD offered.
    bool hasBought = false;
    bool hasFired = false;
    for (const BotAction& action : result.actions) {
        // The |= keeps a true from an earlier action, so one purchase anywhere in the record is
        // enough; the same goes for shots.
        hasBought |= action.kind == BotAction::Kind::BuyDino;
        hasFired |= action.kind == BotAction::Kind::FireShot;
        // An action cannot belong to a frame after the end of the run.
        EXPECT_LE(action.frame, result.frames) << action.ToString();
    }
    EXPECT_TRUE(hasBought);
    EXPECT_TRUE(hasFired);
}

TEST(AutoplayTest, AResultLineNamesTheLevelTheOutcomeAndTheRun) {
    AutoplayResult result;
    result.level = LevelId::Humanized(1, 2);
    result.seed = 5;
    result.isWon = false;
    result.frames = 36000;
    result.gatesDestroyed = 1;
    result.reason = "frame limit";
    // Stars and completionTime are not set above, so their zeros are the defaults of
    // AutoplayResult. Actions are printed as a count, 0 for an empty record. The whole line is
    // compared, so the order of the keys matters too.
    EXPECT_EQ(result.ToJsonLine(),
              R"({"level":"1-2","won":false,"stars":0,"completionTime":0,"gatesDestroyed":1,"frames":36000,"seed":5,)"
              R"("reason":"frame limit","actions":0})");
}

TEST(AutoplayTest, AFrameLimitEndsTheRunAsNotWon) {
    AutoplayOptions options;
    options.level = LevelId::Humanized(1, 1);
    // Too few frames to win the level, so the limit has to end the run, and on frame 90 exactly.
    options.frameLimit = 90;
    engine::LogCapture quiet;
    AutoplayResult result = AutoplayRunner(AuthoredAssets()).Run(options);
    EXPECT_FALSE(result.isWon);
    EXPECT_EQ(result.reason, "frame limit");
    EXPECT_EQ(result.frames, 90);
}

TEST(AutoplayTest, LevelsOutsideTheWorldAreNamedWithTheValidRange) {
    AutoplayRunner runner(AuthoredAssets());
    EXPECT_EQ(runner.CheckLevel(LevelId::Humanized(1, 1)), std::nullopt);
    EXPECT_EQ(runner.CheckLevel(LevelId::Humanized(3, 8)), std::nullopt);
    // Three ways to miss: both numbers too high, a level past the end of island 1, and an island
    // past the third.
    for (LevelId missing : {LevelId::Humanized(9, 9), LevelId::Humanized(1, 9), LevelId::Humanized(4, 1)})
        EXPECT_EQ(runner.CheckLevel(missing), "no level " + missing.AsIdString() + "; levels are 1-1 to 3-8");
}

TEST(AutoplayTest, TheExecutablePrintsOneJsonLineOrRefusesAMissingLevel) {
    // Standard output alone: the log goes to standard error.
    std::string output;
    // FERN_BINARY is a string literal joined to its neighbours when compiling. The single quotes
    // keep a path with spaces in one piece for the shell that popen starts.
    FILE* pipe = popen("'" FERN_BINARY "' --headless --autoplay --level 1-1 --seed 3 --frames 120 2>/dev/null", "r");
    ASSERT_NE(pipe, nullptr);
    // The loop reads until fread returns 0 at the end of the output, so the program can finish
    // writing before pclose waits for it.
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose returns a wait status, not an exit code: WEXITSTATUS means something only if
    // WIFEXITED holds.
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    // Running out of frames is a normal end for the program: exit code 0, with "won" false in the
    // line.
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    struct {
        std::string output;
    } run{output};
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');
    // If the first newline is also the last character, there is no second line. The check for
    // empty output above keeps size() - 1 from wrapping around.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "exactly one line: " << run.output;
    auto line = nlohmann::json::parse(run.output);
    EXPECT_EQ(line["level"], "1-1");
    EXPECT_EQ(line["won"], false);
    EXPECT_EQ(line["reason"], "frame limit");
    EXPECT_EQ(line["frames"], 120);
    EXPECT_EQ(line["seed"], 3);

    auto missing = testing::RunFernmoor("--headless --autoplay --level 9-9");
    // A level that does not exist gives exit code 2, apart from the 0 of a run that was merely not
    // won.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("fernmoor: no level 9-9; levels are 1-1 to 3-8\n"), std::string::npos)
        << missing.output;
}

} // namespace
} // namespace fern
