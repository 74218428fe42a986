// The step machine both tutorials run, on plain steps: phases, game-time delays, real-time
// timeouts, late callbacks and the look-ahead that keeps dialogs and highlights on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tutorial/TutorialStepMachine.h"
#include "engine/core/Time.h"

namespace fern {
namespace {

enum class FakeTrigger { None, Timeout, Tapped };

struct FakeTriggerConfig {
    FakeTrigger trigger = FakeTrigger::None;
    float timeout = 0.f;
};

struct FakeStep {
    std::string name;
    FakeTriggerConfig start;
    FakeTriggerConfig end;
    float delay = 0.f;
};

engine::Ref<FakeStep> Step(std::string name, FakeTriggerConfig start = {}, FakeTriggerConfig end = {}, float delay = 0.f) {
    return std::make_shared<FakeStep>(FakeStep{std::move(name), start, end, delay});
}

class TutorialStepMachineTest : public ::testing::Test {
protected:
    TutorialStepMachineTest() {
        engine::Time::Reset();
        machine.hooks.onStepStarted = [this](FakeStep& step) { log.push_back("start " + step.name); };
        machine.hooks.onStepFinished = [this](FakeStep& step) { log.push_back("finish " + step.name); };
        machine.hooks.onTutorialFinished = [this] { log.push_back("done"); };
    }
    ~TutorialStepMachineTest() override { engine::Time::Reset(); }

    void Frames(int count, float timeScale = 1.f) {
        engine::Time::SetTimeScale(timeScale);
        for (int i = 0; i < count; ++i) {
            engine::Time::AdvanceFrame(1.f / 60.f);
            machine.Update();
        }
        engine::Time::SetTimeScale(1.f);
    }

    TutorialStepMachine<FakeStep> machine;
    std::vector<std::string> log;
};

TEST_F(TutorialStepMachineTest, StepsWaitForTheirTriggersAndAStepWithoutOneStartsInTheSameCall) {
    machine.Start({Step("A", {}, {FakeTrigger::Tapped}), Step("B", {}, {FakeTrigger::Tapped}),
                   Step("C", {FakeTrigger::Tapped}, {FakeTrigger::Tapped})});
    EXPECT_EQ(log, (std::vector<std::string>{"start A"}));
    EXPECT_FALSE(machine.HandleTrigger(FakeTrigger::Timeout));
    EXPECT_TRUE(machine.HandleTrigger(FakeTrigger::Tapped));
    EXPECT_EQ(log, (std::vector<std::string>{"start A", "finish A", "start B"}));
    machine.HandleTrigger(FakeTrigger::Tapped);
    EXPECT_EQ(machine.CurrentStep()->name, "C");
    EXPECT_EQ(machine.Phase(), StepPhase::StartTrigger);
    machine.HandleTrigger(FakeTrigger::Tapped);
    machine.HandleTrigger(FakeTrigger::Tapped);
    EXPECT_EQ(log.back(), "done");
    EXPECT_FALSE(machine.IsRunning());
}

TEST_F(TutorialStepMachineTest, ADelayCountsGameTimeWhileATimeoutCountsRealTime) {
    machine.Start({Step("Delayed", {}, {FakeTrigger::Timeout, 1.f}, 0.5f)});
    EXPECT_EQ(machine.Phase(), StepPhase::Delay);
    Frames(120, 0.f);  // paused: the delay stands still
    EXPECT_EQ(machine.Phase(), StepPhase::Delay);
    Frames(32);
    EXPECT_EQ(machine.Phase(), StepPhase::EndTrigger);
    Frames(62, 0.f);  // paused: the timeout runs on
    EXPECT_EQ(log.back(), "done");
}

TEST_F(TutorialStepMachineTest, ALateFinishOfAnOlderStepAndTriggersAfterACancelDoNothing) {
    auto first = Step("A", {}, {FakeTrigger::Tapped});
    machine.Start({first, Step("B", {}, {FakeTrigger::Tapped}), Step("C")});
    machine.HandleTrigger(FakeTrigger::Tapped);
    machine.FinishStep(*first, true);  // A's dialog closing late
    EXPECT_EQ(machine.CurrentStep()->name, "B");
    EXPECT_EQ(machine.NextStepStartingAtOnce()->name, "C");

    machine.Cancel();
    EXPECT_EQ(log.back(), "finish B");
    EXPECT_FALSE(machine.HandleTrigger(FakeTrigger::Tapped));
    EXPECT_EQ(log.back(), "finish B");
}

TEST_F(TutorialStepMachineTest, TheLookAheadSeesOnlyANextStepThatStartsAtOnce) {
    machine.Start({Step("A", {}, {FakeTrigger::Tapped}), Step("Delayed", {}, {}, 1.f)});
    EXPECT_EQ(machine.NextStepStartingAtOnce(), nullptr);
    TutorialStepMachine<FakeStep> other;
    other.Start({Step("A", {}, {FakeTrigger::Tapped}), Step("Waits", {FakeTrigger::Tapped})});
    EXPECT_EQ(other.NextStepStartingAtOnce(), nullptr);
    EXPECT_EQ(TutorialStepMachine<FakeStep>::IndexOfStep({Step("A"), Step("B")}, "B"), 1);
    EXPECT_EQ(TutorialStepMachine<FakeStep>::IndexOfStep({Step("A")}, "Z"), -1);
}

} // namespace
} // namespace fern
