#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>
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
                                folder.string() + "' --screenshots '" + (folder / "shots").string() + "' 2>/dev/null";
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

    // One picture of each screen the first time it shows, numbered in the order seen; beside
    // them the windows the player used to spend what the level gave (unlocks, upgrades), which
    // shift the numbers. The tutorials show in three: a battle step, a map topic's step, and the
    // upgrade window's walk through a training.
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(folder / "shots")) pictures.push_back(entry.path().filename().string());
    std::sort(pictures.begin(), pictures.end());
    const std::vector<std::string> expected = {"loading", "start",  "intro",  "battle", "battle-tutorial", "result",
                                              "map",     "window-unlock-window", "map-tutorial", "upgrade-tutorial"};
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        EXPECT_EQ(pictures[i].substr(0, 3), number) << pictures[i];
        const std::string name = pictures[i].substr(3, pictures[i].size() - 3 - 4);
        if (std::find(expected.begin(), expected.end(), name) != expected.end())
            seen.push_back(name);
        else
            EXPECT_EQ(name.rfind("window-", 0), 0u) << pictures[i];
    }
    EXPECT_EQ(seen, expected);
    for (const auto& name : pictures) EXPECT_GT(fs::file_size(folder / "shots" / name), 20000u) << name;
    fs::remove_all(folder);
}

struct CampaignRun {
    int exitCode = -1;
    /// Standard output and error together: a file could not take the errors when no file may grow.
    std::string output;
};

CampaignRun RunCampaign(const std::string& prefix, const fs::path& folder) {
    const std::string command = prefix + " '" FERN_BINARY "' --headless --autoplay --campaign 1 --seed 1 --data-dir '" +
                                folder.string() + "' 2>&1";
    CampaignRun run;
    FILE* pipe = popen(("sh -c \"" + command + "\"").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Progress that never reached the disk is not success: the run says so and exits 1.
TEST(CampaignCommandTest, SavesThatCannotBeWrittenFailTheRun) {
    struct Case {
        const char* name;
        std::string prefix; // run before the game in the same shell
        std::function<void(const fs::path&)> prepare;
    };
    std::vector<Case> cases = {
        // No byte may be written to any file: a full disk (the signal is ignored so the writes fail).
        {"a full disk", "trap '' XFSZ; ulimit -f 0;", [](const fs::path& folder) { fs::create_directories(folder); }},
    };
    if (::geteuid() != 0) // permission bits do not stop root
        cases.push_back({"a read-only data folder", "", [](const fs::path& folder) {
                             fs::create_directories(folder);
                             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::temp_directory_path() / ("fern-campaign-nosave-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        c.prepare(folder);
        const CampaignRun run = RunCampaign(c.prefix, folder);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("could not be written, so the progress above is not all on disk"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("could not save preferences to '" + (folder / "prefs.json").string()), std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(folder / "prefs.json"));
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
}

} // namespace
} // namespace fern
