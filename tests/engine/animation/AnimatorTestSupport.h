#pragma once
// Shared fixture of the animator tests: an engine with a scene and an animation system, state
// behaviours that write a journal, and a component that records clip events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine::testing {

/// Every callback of every JournalBehaviour, as "<label>.Enter" etc.
std::vector<std::string>& BehaviourJournal();

/// Writes its callbacks to the journal; `label` is authored in the animator file.
class JournalBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    int visits = 0;  // not serialized: counts OnStateEnter of this instance
    FERN_STATE_BEHAVIOUR(JournalBehaviour, StateMachineBehaviour, label)

    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override;
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override;
};

/// Records clip events as "function:parameter".
class EventRecorder : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& function, int parameter) override {
        events.push_back(function + ":" + std::to_string(parameter));
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        BehaviourJournal().clear();
        engine.AddSystem(animation);
    }
    ~AnimatorFixture() override { engine.RemoveSystem(animation); }

    /// Parses a controller; a problem fails the test.
    static std::shared_ptr<const AnimatorController> Load(std::string_view json) {
        std::vector<AnimatorController::Problem> problems;
        auto controller = AnimatorController::Parse(json, "test.json", problems);
        for (const auto& p : problems) ADD_FAILURE() << p.ToString();
        return controller;
    }

    /// An animator on a new object, playing `json`.
    Animator& Make(std::string_view json, const char* objectName = "Unit") {
        GameObject& go = scene.CreateGameObject(objectName);
        Animator& animator = go.AddComponent<Animator>();
        animator.SetController(Load(json));
        return animator;
    }

    static std::vector<std::string> TakeJournal() { return std::exchange(BehaviourJournal(), {}); }

    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    AnimationSystem animation;
};

} // namespace fern::engine::testing
