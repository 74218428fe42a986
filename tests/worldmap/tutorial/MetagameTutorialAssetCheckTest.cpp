// The map tutorial's part of --check-assets on a copy of the game's config folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "worldmap/tutorial/MetagameTutorialAssetCheck.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CheckWith(const std::string& file, const std::string& from, const std::string& to) {
    fs::path folder = fs::temp_directory_path() / ("fern-topic-check-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(engine::AssetDatabase::DefaultAssetsRoot() / "config", folder, fs::copy_options::recursive);
    if (!file.empty()) {
        fs::path path = folder / "tutorial" / "map" / file;
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        content.replace(content.find(from), from.size(), to);
        std::ofstream(path) << content;
    }
    engine::AssetDatabase database;
    database.LoadDirectory(folder, "assets/config");
    std::vector<std::string> problems;
    MetagameTutorialAssetCheck::Run(database, problems);
    fs::remove_all(folder);
    return problems;
}

TEST(MetagameTutorialAssetCheckTest, TheShippedTopicsHaveNoProblemAndABrokenStepIsNamedWithItsTopic) {
    EXPECT_EQ(CheckWith("", "", ""), std::vector<std::string>{});
    std::vector<std::string> dot = CheckWith("Topic Map/Map Next Dot.json", "\"levelNr\": 2", "\"levelNr\": 99");
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(dot[0].rfind("topic 'Topic Map' step 'Map Next Dot': levelNr: level dot 99 does not exist", 0), 0u);
    std::vector<std::string> trigger =
        CheckWith("Topic Upgrade Hint/Upgrade Hint Button.json", "\"UpgradeMenuClicked\"", "\"UpgradeMenuPressed\"");
    ASSERT_EQ(trigger.size(), 1u);
    EXPECT_EQ(trigger[0].rfind("topic 'Topic Upgrade Hint' step 'Upgrade Hint Button': end.trigger: expected one of", 0), 0u);
    // Without the step that opens the upgrade window, the first step inside it is named.
    std::vector<std::string> closed = CheckWith("Topic Upgrades/Topic Upgrades.json", "\"@Upgrades Button\",", "");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].rfind("topic 'Topic Upgrades' step 'Upgrades Dino Tab': highlight: points into the upgrade window", 0), 0u)
        << closed[0];
}

} // namespace
} // namespace fern
