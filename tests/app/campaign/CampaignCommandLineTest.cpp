#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/campaign/CampaignCommand.h"
#include "app/campaign/CampaignRunner.h"

namespace fern {
namespace {

TEST(CampaignCommandLineTest, TheCampaignNeedsTheHeadlessBotAndNoSingleLevel) {
    CommandLine line = CommandLine::Parse({"--headless", "--autoplay", "--campaign", "8", "--seed", "1"});
    EXPECT_EQ(line.campaign, 8);
    EXPECT_TRUE(line.isAutoplay);
    EXPECT_FALSE(line.level.has_value());

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {
             Case{{"--headless", "--campaign", "3"}, "--campaign needs --autoplay"},
             Case{{"--autoplay", "--campaign", "3"}, "--autoplay needs --headless"},
             Case{{"--headless", "--autoplay", "--campaign", "0"},
                  "--campaign expects a whole number of at least 1, not '0'"},
             Case{{"--headless", "--autoplay", "--campaign", "2", "--level", "1-1"},
                  "--campaign plays the levels in order; leave out --level"},
             Case{{"--headless", "--autoplay"}, "--autoplay needs --level I-L (e.g. --level 1-1)"},
             Case{{"--headless", "--autoplay", "--campaign", "2147483648"},
                  "--campaign expects a whole number of at least 1, not '2147483648'"},
         }) {
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CommandLineError& error) {
            EXPECT_EQ(error.message, c.message);
        }
    }
}

// The campaign once drew on the default screen whatever --size said, so its screenshots of a
// 4:3 or upright screen were of 16:9.
TEST(CampaignCommandLineTest, TheScreenSizeAndTheRestOfTheRunComeFromTheCommandLine) {
    const std::vector<std::string> base = {"--headless", "--autoplay", "--campaign", "3", "--seed", "7"};
    CampaignOptions plain = CampaignOptionsFor(CommandLine::Parse(base));
    EXPECT_EQ(plain.levels, 3);
    EXPECT_EQ(plain.seed, 7);
    EXPECT_EQ(std::make_pair(plain.screenWidth, plain.screenHeight), std::make_pair(1280, 720));
    EXPECT_FALSE(plain.screenshotsFolder.has_value());

    std::vector<std::string> sized = base;
    for (const char* arg : {"--size", "720x1280", "--screenshots", "pictures"}) sized.push_back(arg);
    CampaignOptions upright = CampaignOptionsFor(CommandLine::Parse(sized));
    EXPECT_EQ(std::make_pair(upright.screenWidth, upright.screenHeight), std::make_pair(720, 1280));
    EXPECT_EQ(upright.screenshotsFolder, std::filesystem::path("pictures"));
}

// The largest count the command line takes once made the frame limit negative, so the run
// played nothing.
TEST(CampaignCommandLineTest, TheLargestCampaignStillHasFramesToPlay) {
    CommandLine line = CommandLine::Parse({"--headless", "--autoplay", "--campaign", "2147483647"});
    ASSERT_EQ(line.campaign, 2147483647);
    CampaignOptions options;
    options.levels = *line.campaign;
    EXPECT_EQ(options.FrameLimit(), static_cast<long long>(options.framesPerLevel) * 2147483648LL);
}

} // namespace
} // namespace fern
