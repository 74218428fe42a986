// The tutorials' part of --check-assets on the game's own config folder, copied and broken in
// one step at a time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/TutorialAssetCheck.h"
#include "engine/assets/AssetDatabase.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

class TutorialAssetCheckTest : public ::testing::Test {
protected:
    TutorialAssetCheckTest() {
        folder = fs::temp_directory_path() / ("fern-tutorial-check-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::copy(engine::AssetDatabase::DefaultAssetsRoot() / "config", folder, fs::copy_options::recursive);
    }
    ~TutorialAssetCheckTest() override { fs::remove_all(folder); }

    /// Replaces `from` by `to` in the step file of the 1-1 tutorial named `step`.
    void Edit(const std::string& step, const std::string& from, const std::string& to) {
        fs::path file = folder / "tutorial" / "battle" / "Battle Tutorial 1-1" / (step + ".json");
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string content = text.str();
        auto at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        std::ofstream(file) << content;
    }

    std::vector<std::string> Check() {
        engine::AssetDatabase database;
        database.LoadDirectory(folder, "assets/config");
        std::vector<std::string> problems;
        TutorialAssetCheck::Run(database, problems);
        return problems;
    }

    fs::path folder;
};

TEST_F(TutorialAssetCheckTest, TheShippedTutorialsHaveNoProblem) { EXPECT_EQ(Check(), std::vector<std::string>{}); }

TEST_F(TutorialAssetCheckTest, ABrokenStepIsNamedWithItsTutorial) {
    struct Case {
        std::string step, from, to, expected;
    };
    const std::vector<Case> cases = {
        {"Tutorial 1-1 Shot Tap", "\"NeanderInView\"", "\"NeanderInSight\"",
         "tutorial 'Battle Tutorial 1-1' step 'Tutorial 1-1 Shot Tap': start.trigger: expected one of"},
        {"Tutorial 1-1 Shot Tap Wait", "@Rock Shot", "@Ice Shot",
         "tutorial 'Battle Tutorial 1-1' step 'Tutorial 1-1 Shot Tap Wait': highlightModel.highlightShot: the shot "
         "button of Ice Shot does not exist in level Level 1-1"},
        {"Tutorial 1-1 Buy Dino Wait", "\"DinoBuyButton\"", "\"EggButton\"",
         "tutorial 'Battle Tutorial 1-1' step 'Tutorial 1-1 Buy Dino Wait': highlightModel.highlight: expected one of"},
        {"Tutorial 1-1 Shot Tap", "@Club Neander", "@Glider Neander",
         "tutorial 'Battle Tutorial 1-1' step 'Tutorial 1-1 Shot Tap': start.neander: Glider Neander never comes in "
         "level Level 1-1"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.step + ": " + broken.to);
        fs::path file = folder / "tutorial" / "battle" / "Battle Tutorial 1-1" / (broken.step + ".json");
        std::stringstream original;
        original << std::ifstream(file).rdbuf();
        Edit(broken.step, broken.from, broken.to);
        std::vector<std::string> problems = Check();
        bool found = false;
        for (const auto& problem : problems) found = found || problem.rfind(broken.expected, 0) == 0;
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem") : problems.front());
        std::ofstream(file) << original.str();
    }
}

} // namespace
} // namespace fern
