#pragma once
// The step machine both tutorials run: the battle's and the world map's.
//
// A tutorial is an ordered list of steps. Each step waits for its start trigger (phase
// StartTrigger), then for its delay in game time (phase Delay), starts, and waits for its end
// trigger (phase EndTrigger); then the next step is taken. A step whose start trigger is None
// starts in the same call that finished the previous one, so dialogs can run on without a gap.
// Timeouts count real time (they also run while the game is paused); delays count game time.
//
// What a step does when it starts or finishes (dialogs, highlights, game speed, analytics)
// belongs to the owner, through the hooks. The owner also answers for triggers that are
// polled rather than sent (the battle camera's position, ...).
//
// `Step` must have `start` and `end` trigger records (with `trigger` and `timeout`), `delay` and
// the asset `name`; its trigger enum must have `None` and `Timeout`.
#include <functional>
#include <string>
#include <vector>

#include "common/utils/BasicTimer.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"

namespace fern {

enum class StepPhase { StartTrigger = 0, Delay = 1, EndTrigger = 2 };

template <class Step>
class TutorialStepMachine {
public:
    using TriggerConfig = decltype(Step::start);
    using Trigger = decltype(TriggerConfig::trigger);

    struct Hooks {
        /// The step has started (phase EndTrigger is already set, a Timeout end trigger is
        /// counting): show what it shows. May finish the step at once.
        std::function<void(Step&)> onStepStarted;
        /// The step is finishing: hide what it showed, restore what it changed.
        std::function<void(Step&)> onStepFinished;
        /// No step is left.
        std::function<void()> onTutorialFinished;
        /// Whether a trigger other than Timeout is satisfied by looking (asked every frame in
        /// the trigger phases); none = only events satisfy them.
        std::function<bool(const TriggerConfig&)> pollTrigger;
    };

    Hooks hooks;
    /// Put before the "Tutorial Step ..." log lines ("Metagame " on the map).
    std::string logPrefix;

    /// Runs `steps` from the first.
    void Start(std::vector<engine::Ref<Step>> steps) {
        futureSteps = std::move(steps);
        currentStep.reset();
        isRunning = true;
        NextStep();
    }

    /// The position of the step named `stepName` in `steps`, or -1.
    static int IndexOfStep(const std::vector<engine::Ref<Step>>& steps, const std::string& stepName) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i] && steps[i]->name == stepName) return static_cast<int>(i);
        return -1;
    }

    /// Every frame: polled triggers in the trigger phases, the delay in phase Delay.
    void Update() {
        if (!isRunning || !currentStep) return;
        if (phase == StepPhase::Delay) {
            if (delayTimer.UpdateScaled()) StartStep(currentStep);
            return;
        }
        const TriggerConfig* trigger = CurrentTrigger();
        if (!trigger) return;
        bool isSatisfied = false;
        if (trigger->trigger == Trigger::Timeout)
            isSatisfied = timeoutTimer.UpdateUnscaled();
        else if (hooks.pollTrigger)
            isSatisfied = hooks.pollTrigger(*trigger);
        if (isSatisfied) EndPhase();
    }

    /// An event trigger arrived; ends the phase when it is the current trigger's kind.
    bool HandleTrigger(Trigger kind) {
        const TriggerConfig* trigger = CurrentTrigger();
        if (!trigger || kind == Trigger::None || trigger->trigger != kind) return false;
        EndPhase();
        return true;
    }

    /// Ends the current phase (an owner's own trigger test matched).
    void EndPhase() {
        if (!currentStep) return;
        if (phase == StepPhase::StartTrigger)
            ActivateStep(currentStep);
        else if (phase == StepPhase::EndTrigger)
            FinishStep(*currentStep, true);
    }

    /// Finishes `step` if it is the current one (a late callback of an older step does nothing).
    void FinishStep(const Step& step, bool continueWithNextStep) {
        if (!currentStep || currentStep.get() != &step) return;
        engine::Log::Info("Tutorial Step finished " + step.name);
        engine::Ref<Step> finishing = currentStep;
        if (hooks.onStepFinished) hooks.onStepFinished(*finishing);
        if (continueWithNextStep && isRunning) NextStep();
    }

    /// Drops the steps at the front of those still to come while `skip` says they no longer
    /// apply; they never start.
    void DropFutureStepsWhile(const std::function<bool(const Step&)>& skip) {
        auto kept = futureSteps.begin();
        while (kept != futureSteps.end() && (!*kept || skip(**kept))) ++kept;
        futureSteps.erase(futureSteps.begin(), kept);
    }

    /// Stops the tutorial; the current step is finished without going on.
    void Cancel() {
        isRunning = false;
        // No step follows: what the current one shows goes, even if the next would have kept it.
        futureSteps.clear();
        if (currentStep) FinishStep(*currentStep, false);
        currentStep.reset();
    }

    /// Drops the tutorial without calling any hook: for a scene being torn down, whose widgets
    /// may be gone already.
    void Abandon() {
        isRunning = false;
        futureSteps.clear();
        currentStep.reset();
    }

    bool IsRunning() const { return isRunning; }
    Step* CurrentStep() const { return currentStep.get(); }
    StepPhase Phase() const { return phase; }
    const std::vector<engine::Ref<Step>>& FutureSteps() const { return futureSteps; }

    /// The trigger the current phase waits for; none in phase Delay and for kind None.
    const TriggerConfig* CurrentTrigger() const {
        if (!currentStep || phase == StepPhase::Delay) return nullptr;
        const TriggerConfig& trigger = phase == StepPhase::StartTrigger ? currentStep->start : currentStep->end;
        return trigger.trigger == Trigger::None ? nullptr : &trigger;
    }

    /// The next step when it starts in the same call that finishes the current one (no delay,
    /// start trigger None); else none.
    const Step* NextStepStartingAtOnce() const {
        if (futureSteps.empty() || !futureSteps.front()) return nullptr;
        const Step& next = *futureSteps.front();
        if (next.delay > 0.f || next.start.trigger != Trigger::None) return nullptr;
        return &next;
    }

private:
    void NextStep() {
        if (futureSteps.empty()) {
            isRunning = false;
            currentStep.reset();
            if (hooks.onTutorialFinished) hooks.onTutorialFinished();
            return;
        }
        currentStep = futureSteps.front();
        futureSteps.erase(futureSteps.begin());
        if (!currentStep) {
            NextStep();
            return;
        }
        phase = StepPhase::StartTrigger;
        if (currentStep->start.trigger == Trigger::None) {
            ActivateStep(currentStep);
            return;
        }
        if (currentStep->start.trigger == Trigger::Timeout) timeoutTimer.Start(currentStep->start.timeout);
    }

    void ActivateStep(const engine::Ref<Step>& step) {
        if (step->delay > 0.f) {
            engine::Log::Info(logPrefix + "Tutorial Step delay activated " + step->name);
            delayTimer.Start(step->delay);
            phase = StepPhase::Delay;
            return;
        }
        StartStep(step);
    }

    void StartStep(engine::Ref<Step> step) {
        engine::Log::Info(logPrefix + "Tutorial Step started " + step->name);
        phase = StepPhase::EndTrigger;
        if (step->end.trigger == Trigger::Timeout) timeoutTimer.Start(step->end.timeout);
        if (hooks.onStepStarted) hooks.onStepStarted(*step);
    }

    std::vector<engine::Ref<Step>> futureSteps;
    engine::Ref<Step> currentStep;
    StepPhase phase = StepPhase::StartTrigger;
    BasicTimer delayTimer;
    BasicTimer timeoutTimer;
    bool isRunning = false;
};

} // namespace fern
