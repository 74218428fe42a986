// The screen options of the command line and the executable's screen paths that need no
// display: a headless screenshot of an autoplayed battle at a chosen size, a screenshot that
// cannot be written, and a window that cannot be opened.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Scene.h"
#include "metagame/MetagameEvents.h"
#include "scenarios/BattleFixture.h"
#include "support/RunProgram.h"

namespace fern {
namespace {

// Parsing and screen options are two steps here: CommandLine::Parse checks the text, and
// GameScreen::OptionsFor turns the parsed line into a mode and a size.
TEST(WindowedScreenTest, SizeAndScreenshotOptions) {
    CommandLine line = CommandLine::Parse({"--headless", "--size", "1024x768", "--screenshot", "shot.png"});
    EXPECT_EQ(line.screenshot, "shot.png");
    GameScreenOptions options = GameScreen::OptionsFor(line);
    EXPECT_TRUE(options.isHeadless);
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    // With no arguments the game is windowed at 1280x720, so the 1024x768 above can only have come
    // from --size.
    options = GameScreen::OptionsFor(CommandLine::Parse({}));
    EXPECT_FALSE(options.isHeadless);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);

    // The entries cover a missing side, a third number, letters, and a side outside the range: 10
    // is below 64 and 9000 is above 8192. Each must give the same message, quoting the text as it
    // was typed.
    for (const char* bad : {"1024", "x768", "1024x", "1024x768x2", "abcx768", "10x768", "1024x9000", "-1024x768"}) {
        SCOPED_TRACE(bad);
        try {
            CommandLine::Parse({"--size", bad});
            // Reached only when Parse returns without throwing. ADD_FAILURE does not end the test,
            // so the remaining values are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const CommandLineError& error) {
            EXPECT_EQ(error.message, std::string("--size expects WIDTHxHEIGHT in pixels like 1280x720 (each 64 to 8192), not '") +
                                         bad + "'");
        }
    }
}

TEST(WindowedScreenTest, NextLevelRunsThroughTheIslandsAndStopsAtTheLast) {
    RootConfig root;
    root.world = std::make_shared<WorldConfig>();
    // Two islands of two levels each, so the ids run from {0, 0} to {1, 1}, counted from zero.
    for (int islands = 0; islands < 2; ++islands) {
        auto island = std::make_shared<IslandConfig>();
        for (int levels = 0; levels < 2; ++levels) island->levels.emplace_back(std::make_shared<SimpleLevelConfig>());
        root.world->islands.push_back(island);
    }
    EXPECT_EQ(NextLevel(root, {0, 0}), (LevelId{0, 1}));
    // The last level of an island leads to level 0 of the next one.
    EXPECT_EQ(NextLevel(root, {0, 1}), (LevelId{1, 0}));
    // Nothing follows the last level of the last island, so the same id comes back rather than one
    // past the end.
    EXPECT_EQ(NextLevel(root, {1, 1}), (LevelId{1, 1}));
}

TEST(WindowedScreenTest, ExecutableScreenshotsAndWindowErrors) {
    std::string folder = ::testing::TempDir() + "/fern-window-test";
    std::filesystem::create_directories(folder);
    std::string shot = folder + "/battle.png";
    std::filesystem::remove(shot);
    auto run = testing::RunFernmoor("--headless --autoplay --level 1-1 --seed 1 --frames 120 --size 640x360 --screenshot '" +
                                    shot + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr) << run.output;
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    SDL_FreeSurface(picture);

    auto unwritable = testing::RunFernmoor("--headless --frames 2 --screenshot '" + folder + "/missing/dir/x.png'");
    EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
    EXPECT_NE(unwritable.output.find("fernmoor: could not write the screenshot"), std::string::npos) << unwritable.output;

    auto noWindow = testing::RunFernmoor("--data-dir '" + folder + "/data'",
                                         "SDL_VIDEODRIVER=offscreen-missing DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(noWindow.exitCode, 1) << noWindow.output;
    EXPECT_NE(noWindow.output.find("fernmoor: Could not open the game window"), std::string::npos) << noWindow.output;
}

} // namespace
} // namespace fern
