#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/RunProgram.h"

namespace fern {
namespace {

TEST(CommandLineTest, ParsesOptionsAndRejectsBadOnes) {
    auto line = CommandLine::Parse({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(line.isHeadless);
    EXPECT_EQ(line.frames, 600);
    EXPECT_EQ(line.seed, 7);
    EXPECT_EQ(line.dataDir, "/tmp/x");

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {Case{{"--bogus"}, "unknown argument '--bogus' (see fernmoor --help)"},
                          Case{{"--headless", "--frames"}, "--frames expects a value"},
                          Case{{"--headless", "--frames", "ten"}, "--frames expects a whole number of at least 0, not 'ten'"},
                          Case{{"--headless", "--frames", "-3"}, "--frames expects a whole number of at least 0, not '-3'"},
                          Case{{"--headless", "--frames", "5x"}, "--frames expects a whole number of at least 0, not '5x'"},
                          Case{{"--headless", "--autoplay", "--level", "1-1", "--screenshots", "d"},
                               "--screenshots photographs the whole flow: use it with --campaign or in the window"}}) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << c.message;
        } catch (const CommandLineError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(CommandLineTest, AutoplayNeedsALevelAndHeadlessAndReadsItOneBased) {
    auto line = CommandLine::Parse({"--headless", "--autoplay", "--level", "2-7", "--seed", "42"});
    EXPECT_TRUE(line.isAutoplay);
    // The text counts from 1 and LevelId from 0, so "2-7" becomes island 1, level 6.
    EXPECT_EQ(line.level, LevelId(1, 6));
    EXPECT_EQ(line.seed, 42);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // "0-1" fails because island numbers start at 1, and "1-2-3" because nothing may follow the
    // second number. The seed 99999999999 does not fit into 32 bits and gets the same message as a
    // negative one.
    for (const Case& c :
         {Case{{"--headless", "--autoplay"}, "--autoplay needs --level I-L (e.g. --level 1-1)"},
          Case{{"--autoplay", "--level", "1-1"}, "--autoplay needs --headless"},
          Case{{"--headless", "--level", "1-1"}, "--level needs --autoplay"},
          Case{{"--headless", "--autoplay", "--level"}, "--level expects a value"},
          Case{{"--headless", "--autoplay", "--level", "3"}, "--level expects island and level numbers like 1-3, not '3'"},
          Case{{"--headless", "--autoplay", "--level", "0-1"}, "--level expects island and level numbers like 1-3, not '0-1'"},
          Case{{"--headless", "--autoplay", "--level", "1-"}, "--level expects island and level numbers like 1-3, not '1-'"},
          Case{{"--headless", "--autoplay", "--level", "1-2-3"}, "--level expects island and level numbers like 1-3, not '1-2-3'"},
          Case{{"--headless", "--autoplay", "--level", "a-b"}, "--level expects island and level numbers like 1-3, not 'a-b'"},
          Case{{"--headless", "--autoplay", "--level", "1-1", "--seed", "-1"},
               "--seed expects a whole number of at least 0, not '-1'"},
          Case{{"--headless", "--autoplay", "--level", "1-1", "--seed", "99999999999"},
               "--seed expects a whole number of at least 0, not '99999999999'"}}) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << c.message;
        } catch (const CommandLineError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(CommandLineTest, ExecutableExitCodes) {
    auto help = testing::RunFernmoor("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Only one option is looked for, so the help text can be reworded freely.
    EXPECT_NE(help.output.find("--check-assets"), std::string::npos);

    auto run = testing::RunFernmoor("--headless --frames 600");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    auto check = testing::RunFernmoor("--check-assets");
    EXPECT_EQ(check.exitCode, 0) << check.output;

    auto bad = testing::RunFernmoor("--frames");
    EXPECT_EQ(bad.exitCode, 2);
    // The whole output is compared, so the error must be this single line with nothing before or
    // after it.
    EXPECT_EQ(bad.output, "fernmoor: --frames expects a value\n");
}

TEST(CommandLineTest, SaveExportOnAFreshDataFolderPrintsANewGame) {
    std::string dir = ::testing::TempDir() + "/fern-fresh-save";
    // Removes what an earlier run left behind; with an old save in the folder, the values below
    // would not be those of a new game.
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
    auto exported = testing::RunFernmoor("save export --data-dir '" + dir + "'");
    EXPECT_EQ(exported.exitCode, 0) << exported.output;
    // These two values stand for a new record: no language chosen yet, and a season index of -1.
    EXPECT_NE(exported.output.find("\"language\": \"default\""), std::string::npos) << exported.output;
    EXPECT_NE(exported.output.find("\"seasonIndex\": -1"), std::string::npos) << exported.output;
    auto bad = testing::RunFernmoor("save frobnicate");
    EXPECT_EQ(bad.exitCode, 2);
}

TEST(CommandLineTest, BrokenAssetsStopTheGameWithAClearError) {
    std::string dir = ::testing::TempDir() + "/fern-broken-assets";
    std::string setup = "rm -rf '" + dir + "' && mkdir -p '" + dir + "/config' && printf '{\"type\": ' > '" + dir +
                        "/config/Broken.json'";
    ASSERT_EQ(std::system(setup.c_str()), 0);
    auto check = testing::RunFernmoor("--check-assets", "FERNMOOR_ASSETS_DIR='" + dir + "'");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find("assets/config/Broken.json: invalid JSON"), std::string::npos) << check.output;
    auto run = testing::RunFernmoor("--headless --frames 1", "FERNMOOR_ASSETS_DIR='" + dir + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("cannot start"), std::string::npos) << run.output;

    // A number beyond the double range once aborted the check without naming the file.
    ASSERT_EQ(std::system(("printf '{\"type\": \"EnergyConfig\", \"initialEnergy\": 1e400}' > '" + dir +
                           "/config/Broken.json'").c_str()),
              0);
    check = testing::RunFernmoor("--check-assets", "FERNMOOR_ASSETS_DIR='" + dir + "'");
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.output.find("assets/config/Broken.json: invalid JSON: at line 1, column 47: number overflow "
                                "parsing '1e400'"),
              std::string::npos)
        << check.output;
}

} // namespace
} // namespace fern
