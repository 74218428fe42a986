#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(CampaignCommandTest, TheExecutablePlaysFromTheStartScreenAndPrintsOneJsonLine) {
    const fs::path folder = fs::temp_directory_path() / ("fern-campaign-cli-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Standard output alone: the log goes to standard error.
    const std::string command = "'" FERN_BINARY "' --headless --autoplay --campaign 1 --seed 1 --data-dir '" +
                                folder.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "exactly one line: " << output;
    auto line = nlohmann::json::parse(output);
    EXPECT_TRUE(line["stars"].contains("1-1")) << output;
    EXPECT_EQ(line["levelsWon"], 1);
    for (const char* key : {"coins", "diamonds", "energy", "dinos", "shots", "hero", "rewardTrack"})
        EXPECT_TRUE(line.contains(key)) << key;
    // The levels played, each with its time and the upgrades it was played with.
    ASSERT_EQ(line["played"].size(), 1u) << output;
    const auto& played = line["played"][0];
    EXPECT_EQ(played["level"], "1-1");
    EXPECT_EQ(played["won"], true);
    EXPECT_EQ(played["stars"], line["stars"]["1-1"]);
    EXPECT_GT(played["time"].get<int>(), 0);
    EXPECT_TRUE(played["dinos"].contains("Snappy")) << output;
    EXPECT_TRUE(played["hero"].contains("melee"));
    EXPECT_TRUE(fs::exists(folder / "prefs.json")) << "the save lives in the data folder";
    fs::remove_all(folder);
}

} // namespace
} // namespace fern
