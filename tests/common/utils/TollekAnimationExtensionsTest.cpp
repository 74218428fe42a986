#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utils/TollekAnimationExtensions.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/Routines.h"

namespace fern {
namespace {

engine::Task WaitAndMark(engine::Animator& animator, std::string state, float timeout, bool& done) {
    co_await TollekAnimationExtensions::WaitForStateFinishedAsync(animator, std::move(state), 0, timeout);
    done = true;
}

class WaitForStateFinishedTest : public ::testing::Test {
protected:
    WaitForStateFinishedTest() { engine.AddSystem(animation); }
    ~WaitForStateFinishedTest() override { engine.RemoveSystem(animation); }

    /// Idle loops; the trigger "Attack" plays Attack (1 s), which returns to Idle at `exitTime`.
    engine::Animator& Make(float exitTime) {
        std::vector<engine::AnimatorController::Problem> problems;
        auto controller = engine::AnimatorController::Parse(
            R"({"parameters": [{"name": "Attack", "type": "Trigger"}],
                "clips": [{"name": "idle", "length": 1, "loop": true}, {"name": "attack", "length": 1}],
                "layers": [{"states": [
                  {"name": "Idle", "clip": "idle", "transitions": [{"to": "Attack", "conditions": [{"mode": "If", "parameter": "Attack"}]}]},
                  {"name": "Attack", "clip": "attack", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": )" +
                std::to_string(exitTime) + "}]}]}]}",
            "test.json", problems);
        EXPECT_TRUE(problems.empty());
        auto& animator = scene.CreateGameObject("Unit").AddComponent<engine::Animator>();
        animator.SetController(controller);
        return animator;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Test");
    engine::AnimationSystem animation;
};

TEST_F(WaitForStateFinishedTest, FinishesWhenTheStateHasPlayedOnce) {
    engine::Animator& animator = Make(1.5f);
    bool done = false;
    engine::Routines::Start(WaitAndMark(animator, "Attack", 5.f, done));
    animator.SetTrigger("Attack");
    engine.RunHeadless(10, 0.1f);
    EXPECT_FALSE(done);
    engine.RunHeadless(4, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Attack"));
}

TEST_F(WaitForStateFinishedTest, FinishesWhenTheStateIsLeftEarly) {
    engine::Animator& animator = Make(0.5f);
    bool done = false;
    engine::Routines::Start(WaitAndMark(animator, "Attack", 5.f, done));
    animator.SetTrigger("Attack");
    engine.RunHeadless(5, 0.1f);
    EXPECT_FALSE(done);
    engine.RunHeadless(3, 0.1f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
}

TEST_F(WaitForStateFinishedTest, TimesOutWithALoggedErrorAndFinishesNormally) {
    engine::Animator& animator = Make(1.f);
    engine::LogCapture log;
    bool done = false;
    engine::Routines::Start(WaitAndMark(animator, "Never", 0.5f, done));
    engine.RunHeadless(1, 0.25f);
    EXPECT_FALSE(done);
    engine.RunHeadless(1, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "WaitForStateFinishedAsync(Never, 0, 0) timed out!"));

    bool atOnce = false;
    engine::Routines::Start(WaitAndMark(animator, "Idle", -1.f, atOnce));
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "WaitForStateFinishedAsync(Idle, 0, -1) timed out!"));
}

TEST_F(WaitForStateFinishedTest, AnAnimatorThatIsDestroyedEndsTheWait) {
    engine::Animator& animator = Make(1.f);
    bool done = false;
    engine::Routines::Start(WaitAndMark(animator, "Attack", 5.f, done));
    engine::Object::Destroy(animator.gameObject());
    engine.RunHeadless(2, 0.1f);
    EXPECT_TRUE(done);
}

} // namespace
} // namespace fern
