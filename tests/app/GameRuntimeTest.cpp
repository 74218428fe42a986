#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "app/GameRuntime.h"
#include "common/scenes/SceneNames.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldCopy.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

GameAssets& Assets() { return testing_autoplay::AuthoredAssets(); }
// Returned by reference: whatever a test writes here changes the loaded asset itself.
RootConfig& Root() { return *Assets().database->All<RootConfig>().front(); }

TEST(GameRuntimeTest, EachRunStartsFromItsSeedAndLeavesNothingRunningBehind) {
    float first = 0;
    for (int run = 0; run < 2; ++run) {
        // Both runs start from the same foreign state, which the runtime has to replace with its
        // own seed.
        engine::Random::InitState(99);
        GameRuntime runtime(Assets(), {.seed = 5});
        EXPECT_EQ(engine::Engine::Current(), &runtime.Engine());
        EXPECT_NE(engine::AudioSystem::Current(), nullptr);
        engine::Scene& app = runtime.StepIntoAppScene("test");
        EXPECT_EQ(app.name(), SceneNames::App);
        // The count is 1 in the second run as well, so it starts over with each runtime.
        EXPECT_EQ(engine::Time::frameCount(), 1);
        if (run == 0) first = engine::Random::value();
        else EXPECT_EQ(engine::Random::value(), first) << "the seed did not start the run";
    }
    // The runtime is destroyed at the end of each loop pass, so nothing may be current any more.
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
}

TEST(GameRuntimeTest, WithoutServicesOnlyTheBattleScenesAreThere) {
    GameRuntime battleOnly(Assets());
    EXPECT_TRUE(battleOnly.Scenes().IsRegistered(SceneNames::App));
    EXPECT_TRUE(battleOnly.Scenes().IsRegistered(SceneNames::Ingame));
    EXPECT_FALSE(battleOnly.Scenes().IsRegistered(SceneNames::WorldMap));
    EXPECT_EQ(battleOnly.Screen(), nullptr);
}

TEST(GameRuntimeTest, ARunStoppedBySignalPutsThePreviousHandlersBack) {
    // Raises SIGINT every frame; quits by itself after a while, so a run the signal does not
    // stop still ends.
    struct RaiseOnUpdate : engine::Component {
        int frames = 0;
        void Update() override {
            if (++frames > 30) engine::Engine::Current()->Quit();
            std::raise(SIGINT);
        }
    };
    GameRuntime runtime(Assets());
    engine::Scene& app = runtime.StepIntoAppScene("test");
    auto& interrupter = app.CreateGameObject("Interrupter").AddComponent<RaiseOnUpdate>();
    // Ignoring the signal serves as a recognisable previous handler; the real one is kept for the
    // end.
    auto before = std::signal(SIGINT, SIG_IGN);
    runtime.RunUntilQuit(true);
    // The count is 1 because the signal raised in the first update has to prevent a second one.
    EXPECT_EQ(interrupter.frames, 1) << "the signal did not stop the run";
    // std::signal returns the handler it replaces, so one call both checks the restored handler
    // and puts the original back.
    EXPECT_EQ(std::signal(SIGINT, before), SIG_IGN);
}

TEST(GameRuntimeTest, TheRootGetsItsRecordAndRunStateBackAndTheRunsRecordLeavesTheBus) {
    RootConfig& root = Root();
    engine::Ref<PlayerSaveData> authored = root.playerSaveData;
    const engine::Ref<LevelConfig> level = root.level;
    const auto boosters = root.chosenBoosters;
    engine::Ref<PlayerSaveData> runRecord = engine::DeepCopy(authored);
    {
        // The restorer must exist before the changes below, since it puts back the earlier state
        // when the block ends.
        RootStateRestorer restorer(root);
        root.playerSaveData = runRecord;
        runRecord->Enable();
        root.level = root.world->islands[1]->levels[2].levelConfig;
        // One element more guarantees a difference from the saved list.
        root.chosenBoosters.resize(boosters.size() + 1);
    }
    EXPECT_EQ(root.playerSaveData, authored);
    EXPECT_EQ(root.level, level);
    EXPECT_EQ(root.chosenBoosters, boosters);
    EXPECT_FALSE(runRecord->IsEnabled());
}

} // namespace
} // namespace fern
