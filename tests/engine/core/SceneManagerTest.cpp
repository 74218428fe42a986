/*
 * Drives scene loading and unloading through a real engine and checks when each request takes
 * effect. A request only returns an operation; the work happens inside Frame(), in the order the
 * requests were made. The fixture registers three scenes whose builders each create one root with
 * a SceneProbe, and the probes write into one journal, so a test can compare the exact order of
 * Awake and OnDestroy. Tests clear the journal after their setup frames when they want to see
 * later events alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine {
namespace {

struct Journal {
    std::vector<std::string> events;
};

/// Notes its Awake and OnDestroy with the scene's name.
class SceneProbe : public Component {
public:
    explicit SceneProbe(Journal& j) : journal(j) {}
    void Awake() override { journal.events.push_back("Awake " + gameObject().scene().name()); }
    void OnDestroy() override { journal.events.push_back("OnDestroy " + gameObject().scene().name()); }

private:
    Journal& journal;
};

class SceneManagerTest : public ::testing::Test {
protected:
    Journal journal;  // before the engine: components still write to it at shutdown
    Engine engine;
    // Refers into engine, so it must stay declared after it.
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        for (const char* name : {"App Scene", "Start Scene", "WorldMapScene"}) {
            // The name is captured by value because the loop variable is gone when the builder
            // runs during a later frame; the string literal it points to lives on. The journal is
            // reached through this.
            scenes.RegisterScene(name, [this, name](Scene& s) {
                s.CreateGameObject(std::string(name) + " Root").AddComponent<SceneProbe>(journal);
            });
        }
    }
    void Frame() { engine.Step(1.0f / 60); }
};

TEST_F(SceneManagerTest, AdditiveLoadHappensAtTheEndOfTheFrame) {
    auto op = scenes.LoadSceneAsync("App Scene", true);
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    // The scene can't be looked up until a frame has run, so callers must not use it straight
    // after the request.
    EXPECT_EQ(scenes.GetScene("App Scene"), nullptr);
    int completions = 0;
    op->completed.Add([&](AsyncOperation& o) {
        ++completions;
        // Handlers run with the operation already marked done, so they may rely on the loaded
        // scene.
        EXPECT_TRUE(o.isDone());
    });

    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(scenes.IsLoaded("App Scene"));
    // This load was additive too, but with no active scene before it, the first scene loaded
    // becomes the active one.
    EXPECT_EQ(scenes.GetActiveScene(), scenes.GetScene("App Scene"));

    scenes.LoadSceneAsync("Start Scene", true);
    Frame();
    EXPECT_TRUE(scenes.IsLoaded("App Scene"));
    EXPECT_TRUE(scenes.IsLoaded("Start Scene"));
    EXPECT_EQ(scenes.GetActiveScene()->name(), "App Scene") << "an additive load does not take over";
    EXPECT_EQ(journal.events, (std::vector<std::string>{"Awake App Scene", "Awake Start Scene"}));
    ASSERT_NE(scenes.FindObjectOfType<SceneProbe>(), nullptr);
    EXPECT_EQ(scenes.FindObjectsOfType<SceneProbe>().size(), 2u);
}

TEST_F(SceneManagerTest, HeldActivationBuildsButKeepsTheSceneDormant) {
    scenes.LoadSceneAsync("App Scene", true);
    Frame();
    journal.events.clear();

    auto op = scenes.LoadSceneAsync("WorldMapScene", true);
    // Must be cleared before the next frame, or that frame would activate the scene.
    op->allowSceneActivation = false;
    {
        LogCapture log;
        // A scene waiting for activation does not count as loaded, so App Scene may not go yet.
        // The refusal is a null result, not an exception.
        EXPECT_EQ(scenes.UnloadSceneAsync("App Scene"), nullptr) << "it is still the only loaded scene";
    }

    for (int i = 0; i < 3; ++i) Frame();
    // A held load stops at 0.9 however many frames pass; the last tenth is the activation. Code
    // waiting for 1.0 before allowing activation would wait forever.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    Scene* built = scenes.GetScene("WorldMapScene");
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(built->isLoaded());
    EXPECT_EQ(built->rootCount(), 1u);
    // The root exists but is inactive in the hierarchy, which keeps Awake from running and keeps
    // its probe out of the type search below: only App Scene's probe is found.
    EXPECT_FALSE(built->GetRootGameObjects()[0]->ActiveInHierarchy());
    EXPECT_TRUE(journal.events.empty()) << "no Awake before activation";
    EXPECT_EQ(scenes.FindObjectsOfType<SceneProbe>().size(), 1u);

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(built->isLoaded());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"Awake WorldMapScene"}));
}

// Requests form one queue. The unload asked for after a held load has to wait, although it
// concerns a different scene, and one frame finishes both once the load is released.
TEST_F(SceneManagerTest, HeldLoadBlocksTheRequestsBehindIt) {
    scenes.LoadSceneAsync("App Scene", true);
    scenes.LoadSceneAsync("Start Scene", true);
    Frame();
    auto held = scenes.LoadSceneAsync("WorldMapScene", true);
    held->allowSceneActivation = false;
    auto unload = scenes.UnloadSceneAsync("Start Scene");
    ASSERT_NE(unload, nullptr);
    Frame();
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(scenes.IsLoaded("Start Scene"));

    held->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(scenes.IsLoaded("Start Scene"));
    EXPECT_EQ(scenes.GetScene("Start Scene"), nullptr);
}

TEST_F(SceneManagerTest, UnloadDestroysTheObjectsAndTheLastSceneStays) {
    scenes.LoadSceneAsync("App Scene", true);
    scenes.LoadSceneAsync("Start Scene", true);
    Frame();
    journal.events.clear();

    auto op = scenes.UnloadSceneAsync("Start Scene");
    EXPECT_EQ(scenes.UnloadSceneAsync("Start Scene"), op) << "a second request gives the pending one";
    Frame();
    EXPECT_TRUE(op->isDone());
    // One entry shows that asking twice for the unload destroyed the root only once.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"OnDestroy Start Scene"}));
    EXPECT_FALSE(scenes.IsLoaded("Start Scene"));

    LogCapture log;
    // Start Scene is gone, so App Scene is the last one: the call gives null, logs an error and
    // queues nothing, as the next frame shows.
    EXPECT_EQ(scenes.UnloadSceneAsync("App Scene"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Unloading the last loaded scene 'App Scene' is not supported"));
    Frame();
    EXPECT_TRUE(scenes.IsLoaded("App Scene"));
}

// A non-additive load leaves just the new scene, which also becomes active in the same frame.
TEST_F(SceneManagerTest, SingleLoadReplacesEveryOtherScene) {
    scenes.LoadSceneAsync("App Scene", true);
    scenes.LoadSceneAsync("Start Scene", true);
    Frame();
    scenes.LoadSceneAsync("WorldMapScene", false);
    Frame();
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_EQ(scenes.GetActiveScene()->name(), "WorldMapScene");
}

TEST_F(SceneManagerTest, BadNamesAndBuildersGiveClearErrors) {
    try {
        scenes.LoadSceneAsync("Nowhere", true);
        FAIL() << "expected a GameError";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "Scene 'Nowhere' couldn't be loaded because it is not registered");
    }
    // Start Scene is registered but not loaded, and unloading it throws at the call, unlike the
    // null given for the last loaded scene.
    EXPECT_THROW(scenes.UnloadSceneAsync("Start Scene"), GameError);
    EXPECT_THROW(scenes.RegisterScene("App Scene", [](Scene&) {}), GameError);

    scenes.RegisterScene("Broken", [](Scene& s) {
        // The builder fails with one object already made, so the test also covers the clean-up of
        // a half-built scene.
        s.CreateGameObject("Half");
        throw GameError("missing template");
    });
    LogCapture log;
    auto op = scenes.LoadSceneAsync("Broken", true);
    Frame();
    // A failed build still completes its operation, so isDone() alone does not mean that the scene
    // exists; the error reaches the log and not the caller of Frame().
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Building scene 'Broken' failed: missing template"));
    EXPECT_EQ(scenes.GetScene("Broken"), nullptr);
}

TEST_F(SceneManagerTest, EngineShutdownDestroysEverythingWithCallbacks) {
    scenes.LoadSceneAsync("App Scene", true);
    Frame();
    journal.events.clear();
    // Works at once, without a frame, and takes the last scene too, which UnloadSceneAsync
    // refuses.
    scenes.UnloadAllNow();
    EXPECT_EQ(journal.events, (std::vector<std::string>{"OnDestroy App Scene"}));
    EXPECT_EQ(scenes.GetActiveScene(), nullptr);
}

} // namespace
} // namespace fern::engine
