#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scenes/SceneNames.h"
#include "common/scenes/LoadingHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern {
namespace {

/// Every scene of the game registered empty: the switching rules do not depend on content.
class LoadingHelperTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneManager& scenes = engine.Scenes();
    std::vector<std::string> builds;

    void SetUp() override {
        for (std::string_view name : {SceneNames::App, SceneNames::Start, SceneNames::Intro, SceneNames::WorldMap,
                                      SceneNames::Ingame})
            scenes.RegisterScene(std::string(name), [this](engine::Scene& s) { builds.push_back(s.name()); });
    }
    void Frame() { engine.Step(1.0f / 60); }
    void Launch() {
        scenes.LoadSceneAsync(SceneNames::App, true);
        Frame();
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (int i = 0; i < scenes.sceneCount(); ++i)
            if (scenes.GetSceneAt(i).isLoaded()) names.push_back(scenes.GetSceneAt(i).name());
        return names;
    }
    std::string Active() const { return scenes.GetActiveScene() ? scenes.GetActiveScene()->name() : ""; }
};

TEST_F(LoadingHelperTest, EverySwitchUnloadsTheAskingSceneKeepsAppSceneAndActivatesTheTarget) {
    struct Case {
        std::string_view from;
        std::string_view to;
    };
    const std::vector<Case> cases = {
        {SceneNames::Start, SceneNames::Intro},    {SceneNames::Start, SceneNames::WorldMap},
        {SceneNames::Intro, SceneNames::Ingame},   {SceneNames::WorldMap, SceneNames::Ingame},
        {SceneNames::Ingame, SceneNames::WorldMap}, {SceneNames::WorldMap, SceneNames::Start},
    };
    Launch();
    LoadingHelper::LoadingProcess(nullptr, SceneNames::Start);
    Frame();
    ASSERT_EQ(Loaded(), (std::vector<std::string>{"App Scene", "Start Scene"}));
    std::string_view current = SceneNames::Start;
    for (const Case& c : cases) {
        if (c.from != current) {
            LoadingHelper::LoadingProcess(scenes.GetScene(current), c.from);
            Frame();
            current = c.from;
        }
        SCOPED_TRACE(std::string(c.from) + " -> " + std::string(c.to));
        LoadingHelper::LoadingProcess(scenes.GetScene(c.from), c.to);
        Frame();
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"App Scene", std::string(c.to)}));
        EXPECT_EQ(Active(), c.to);
        current = c.to;
    }
}

TEST_F(LoadingHelperTest, ARestartEndsWithExactlyOneFreshBattleScene) {
    Launch();
    LoadingHelper::LoadingProcess(nullptr, SceneNames::Ingame);
    Frame();
    engine::Scene* first = scenes.GetScene(SceneNames::Ingame);
    ASSERT_NE(first, nullptr);
    const std::size_t buildsBefore = builds.size();
    LoadingHelper::LoadingProcess(first, SceneNames::Ingame);
    Frame();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"App Scene", "IngameScene"}));
    EXPECT_EQ(builds.size(), buildsBefore + 1) << "the battle scene is built anew";
    EXPECT_EQ(Active(), "IngameScene");
}

TEST_F(LoadingHelperTest, ATargetAlreadyLoadedIsOnlyMadeActive) {
    Launch();
    LoadingHelper::LoadingProcess(nullptr, SceneNames::Start);
    Frame();
    LoadingHelper::LoadingProcess(nullptr, SceneNames::WorldMap);
    Frame();
    const std::size_t buildsBefore = builds.size();
    LoadingHelper::LoadingProcess(scenes.GetScene(SceneNames::WorldMap), SceneNames::Start);
    EXPECT_EQ(Active(), "Start Scene") << "made active at once, without a load";
    Frame();
    EXPECT_EQ(builds.size(), buildsBefore);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"App Scene", "Start Scene"}));
}

TEST_F(LoadingHelperTest, ASceneStartedWithoutAppSceneLoadsItsTargetInSingleMode) {
    scenes.LoadSceneAsync(SceneNames::Ingame, true);
    Frame();
    engine::LogCapture log;
    LoadingHelper::LoadingProcess(scenes.GetScene(SceneNames::Ingame), SceneNames::WorldMap);
    Frame();
    EXPECT_TRUE(log.Contains("App Scene is NOT loaded"));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"WorldMapScene"}));
}

} // namespace
} // namespace fern
