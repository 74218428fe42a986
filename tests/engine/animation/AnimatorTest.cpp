/*
 * Steps animators by hand through small JSON state machines and checks the current state, the
 * normalized time and the order of behaviour callbacks after each step. Machine writes the JSON,
 * Make turns it into an animator, and JournalBehaviour records its callbacks in a shared journal
 * that TakeJournal returns and empties. Parameters, triggers and Play requests take effect at the
 * next Update, so a test sets them first and then steps. Update(0.f) enters states and takes
 * transitions without moving time, which keeps the later time sums exact. Tests of the system as a
 * whole call engine.Step instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorTestSupport.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fern::engine::testing {
namespace {

using Journal = std::vector<std::string>;

/// States A, B, C (journaled), clip "one" (1 s, not looping) and "loop" (1 s, looping).
std::string Machine(const std::string& statesA, const std::string& statesB, const std::string& any = "[]",
                    const std::string& statesC = "[]") {
    // Each argument is pasted in as raw JSON, so it must be a complete array, and "[]" means no
    // transitions. Mind the order: the any-state list comes before the list of C. No default state
    // is named, and the machine starts in A, the first one.
    return R"({
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Hit", "type": "Trigger"},
                     {"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float", "defaultFloat": 1},
                     {"name": "Count", "type": "Int", "defaultInt": 0}],
      "clips": [{"name": "one", "length": 1}, {"name": "loop", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "anyStateTransitions": )" + any + R"(, "states": [
        {"name": "A", "clip": "one", "behaviours": [{"type": "JournalBehaviour", "label": "A"}], "transitions": )" +
           statesA + R"(},
        {"name": "B", "clip": "one", "behaviours": [{"type": "JournalBehaviour", "label": "B"}], "transitions": )" +
           statesB + R"(},
        {"name": "C", "clip": "loop", "behaviours": [{"type": "JournalBehaviour", "label": "C"}], "transitions": )" +
           statesC + R"(}]}]})";
}

// Reads layer 0 only. While a transition is blending, this is still the source state, and it
// becomes the target once the transition has finished.
std::string CurrentState(const Animator& a) {
    auto info = a.GetCurrentStateInfo(0);
    return std::string(info.name);
}

class AnimatorTest : public AnimatorFixture {};

// Each case gives A a single transition to B with one condition, so ending in B or staying in A
// tells directly whether the condition held.
TEST_F(AnimatorTest, ConditionsTestEveryParameterKind) {
    struct Case {
        const char* condition;
        std::function<void(Animator&)> set;
        bool moves;
    };
    // The boundary rows show that Greater and Less are strict: a Speed of 1.5 is not greater than
    // 1.5, and a Count of 2 is not greater than 2. Rows with an empty setter use the defaults,
    // such as Speed 1, which is not less than 0.5.
    const std::vector<Case> cases = {
        {R"({"mode": "If", "parameter": "Run"})", [](Animator& a) { a.SetBool("Run", true); }, true},
        {R"({"mode": "If", "parameter": "Run"})", [](Animator&) {}, false},
        {R"({"mode": "IfNot", "parameter": "Run"})", [](Animator&) {}, true},
        {R"({"mode": "IfNot", "parameter": "Run"})", [](Animator& a) { a.SetBool("Run", true); }, false},
        {R"({"mode": "Greater", "parameter": "Speed", "threshold": 1.5})", [](Animator& a) { a.SetFloat("Speed", 1.6f); }, true},
        {R"({"mode": "Greater", "parameter": "Speed", "threshold": 1.5})", [](Animator& a) { a.SetFloat("Speed", 1.5f); }, false},
        {R"({"mode": "Less", "parameter": "Speed", "threshold": 0.5})", [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
        {R"({"mode": "Less", "parameter": "Speed", "threshold": 0.5})", [](Animator&) {}, false},
        {R"({"mode": "Greater", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 3); }, true},
        {R"({"mode": "Greater", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 2); }, false},
        {R"({"mode": "Less", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 1); }, true},
        {R"({"mode": "Equals", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 2); }, true},
        {R"({"mode": "Equals", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 3); }, false},
        {R"({"mode": "NotEqual", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 3); }, true},
        {R"({"mode": "NotEqual", "parameter": "Count", "threshold": 2})", [](Animator& a) { a.SetInteger("Count", 2); }, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own animator, so a parameter set in one case cannot decide another.
        Animator& a = Make(Machine(std::string(R"([{"to": "B", "conditions": [)") + c.condition + "]}]", "[]"));
        c.set(a);
        // The very first step both enters A and tests its transitions, so one zero step is enough
        // to reach B.
        a.Update(0.f);
        EXPECT_EQ(CurrentState(a), c.moves ? "B" : "A") << c.condition;
    }
    // All conditions of a transition must hold.
    Animator& both = Make(Machine(R"([{"to": "B", "conditions": [{"mode": "If", "parameter": "Run"},
                                                              {"mode": "Equals", "parameter": "Count", "threshold": 1}]}])",
                                  "[]"));
    // Run holds, but Count is still at its default 0 and not 1, so the transition has to wait.
    both.SetBool("Run", true);
    both.Update(0.f);
    EXPECT_EQ(CurrentState(both), "A");
    both.SetInteger("Count", 1);
    both.Update(0.f);
    EXPECT_EQ(CurrentState(both), "B");
}

// A trigger stays set until a transition that tests it is taken. The machine runs A to B on Go, B
// to C on Hit and C to A on Go.
TEST_F(AnimatorTest, TriggersAreConsumedOnlyByTheTransitionThatTestsThem) {
    Animator& a = Make(Machine(R"([{"to": "B", "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               R"([{"to": "C", "conditions": [{"mode": "If", "parameter": "Hit"}]}])", "[]",
                               R"([{"to": "A", "conditions": [{"mode": "If", "parameter": "Go"}]}])"));
    a.SetTrigger("Hit");  // nothing in A tests it: it stays set
    a.Update(0.f);
    EXPECT_EQ(CurrentState(a), "A");
    EXPECT_TRUE(a.GetBool("Hit"));

    // Go and Hit are now both set. If a step could follow several transitions, this one would end
    // in C; it stops in B with Hit still waiting.
    a.SetTrigger("Go");
    a.Update(0.f);
    EXPECT_EQ(CurrentState(a), "B");
    EXPECT_FALSE(a.GetBool("Go"));
    EXPECT_TRUE(a.GetBool("Hit"));  // one transition per step

    // The Hit set while A was current now takes B to C and is used up.
    a.Update(0.f);
    EXPECT_EQ(CurrentState(a), "C");
    EXPECT_FALSE(a.GetBool("Hit"));

    // Without the reset, this Go would take C back to A in the next step.
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    a.Update(0.f);
    EXPECT_EQ(CurrentState(a), "C");
}

// For a clip that does not loop, the exit time is a threshold on the normalized time: once
// reached, it stays reached, and the condition alone decides when to leave.
TEST_F(AnimatorTest, ExitTimeOfAClipThatDoesNotLoopIsAPointOfNoReturn) {
    Animator& a = Make(Machine(R"([{"to": "B", "hasExitTime": true, "exitTime": 1,
                                   "conditions": [{"mode": "If", "parameter": "Run"}]}])",
                               R"([{"to": "C", "hasExitTime": true, "exitTime": 0.75}])"));
    // Two half-second steps on the 1 s clip bring the normalized time to exactly 1.
    a.Update(0.5f);
    a.Update(0.5f);
    EXPECT_EQ(CurrentState(a), "A");  // exit time reached, condition false
    a.Update(0.5f);
    a.SetBool("Run", true);
    EXPECT_EQ(CurrentState(a), "A");
    a.Update(0.f);  // the condition holds long after the exit time: it still goes
    EXPECT_EQ(CurrentState(a), "B");

    // B was entered in a zero step, so its time starts at 0 and 0.5 is still short of 0.75. The
    // next step reaches the exit time exactly, and equality counts. Both 0.5 and 0.25 are exact in
    // binary, so rounding does not affect the sum.
    a.Update(0.5f);
    EXPECT_EQ(CurrentState(a), "B");
    a.Update(0.25f);  // exactly at 0.75
    EXPECT_EQ(CurrentState(a), "C");
}

// With a looping clip, an exit time of 0.5 comes round at 0.5, 1.5 and so on. The transition can
// be taken only in a step that passes such a point, even if its condition holds in between.
TEST_F(AnimatorTest, ExitTimeBelowOneOfALoopingClipComesRoundOncePerPass) {
    Animator& a = Make(Machine("[]", "[]", "[]",
                               R"([{"to": "A", "hasExitTime": true, "exitTime": 0.5,
                                    "conditions": [{"mode": "If", "parameter": "Run"}]}])"));
    // C is the state that plays the looping clip. Play only requests the switch, and the zero step
    // carries it out.
    a.Play("C");
    a.Update(0.f);
    a.Update(0.75f);  // passes 0.5 with Run false
    EXPECT_EQ(CurrentState(a), "C");
    a.SetBool("Run", true);
    a.Update(0.25f);  // 1.0
    a.Update(0.25f);  // 1.25
    EXPECT_EQ(CurrentState(a), "C");
    // This step goes from 1.25 to exactly 1.5, and landing on the point counts as passing it.
    a.Update(0.25f);  // passes 1.5
    EXPECT_EQ(CurrentState(a), "A");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRespectCanTransitionToSelf) {
    Animator& a = Make(Machine(R"([{"to": "B", "conditions": [{"mode": "If", "parameter": "Run"}]}])", "[]",
                               R"([{"to": "C", "conditions": [{"mode": "If", "parameter": "Run"}]}])"));
    // Run satisfies both A's own transition to B and the any-state transition to C. Ending in C
    // shows which list is tested first.
    a.SetBool("Run", true);
    a.Update(0.f);
    EXPECT_EQ(CurrentState(a), "C");
    TakeJournal();
    // Run stays set, so the any-state condition holds in every one of these steps. C is not
    // entered again because a transition to the current state needs canTransitionToSelf, which is
    // off unless given.
    for (int i = 0; i < 3; ++i) a.Update(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"C.Update", "C.Update", "C.Update"}));

    Animator& again = Make(Machine("[]", "[]", R"([{"to": "C", "canTransitionToSelf": true,
                                                    "conditions": [{"mode": "If", "parameter": "Run"}]}])"));
    again.SetBool("Run", true);
    again.Update(0.f);
    TakeJournal();
    // With the flag set, C is left and entered again. The journal shows no C.Update in a step that
    // switches.
    again.Update(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"C.Exit", "C.Enter"}));
}

// Follows one blend of 0.5 s in steps of 0.25 s: the first starts it, the second is halfway and
// the third ends it.
TEST_F(AnimatorTest, ATransitionWithDurationBlendsAndCallsBehavioursInOrder) {
    Animator& a = Make(Machine(R"([{"name": "BreakAndAttack", "to": "B", "duration": 0.5,
                                   "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               "[]"));
    // The step that enters a state does not also call its update.
    a.Update(0.f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Enter"}));
    a.SetTrigger("Go");
    // Starting the transition enters B before A gets its update. This step's 0.25 s advances A
    // only; B and the transition itself still stand at 0.
    a.Update(0.25f);
    EXPECT_EQ(TakeJournal(), (Journal{"B.Enter", "A.Update"}));
    ASSERT_TRUE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("A"));
    EXPECT_TRUE(a.GetNextStateInfo(0).IsName("B"));
    EXPECT_TRUE(a.GetTransitionInfo(0).IsName("BreakAndAttack"));
    EXPECT_FLOAT_EQ(a.GetTransitionInfo(0).normalizedTime, 0.f);

    // Both states now advance together: A from 0.25 to 0.5 and B from 0 to 0.25. The transition
    // has run 0.25 of 0.5 s, hence 0.5.
    a.Update(0.25f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Update", "B.Update"}));
    EXPECT_FLOAT_EQ(a.GetTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(a.GetNextStateInfo(0).normalizedTime, 0.25f);

    // The transition reaches its full duration, so A gets an exit in place of an update. B becomes
    // the current state and keeps its time, 0.25 + 0.25 = 0.5, rather than starting again.
    a.Update(0.25f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Exit", "B.Update"}));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FALSE(a.GetNextStateInfo(0).IsName("B"));
}

TEST_F(AnimatorTest, ANormalizedDurationIsAFractionOfTheSourceState) {
    Animator& a = Make(Machine(R"([{"to": "B", "duration": 0.5, "hasFixedDuration": false,
                                   "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               "[]"));
    a.SetTrigger("Go");
    // A zero step starts the transition but cannot finish it, so its info can still be read.
    a.Update(0.f);
    EXPECT_FLOAT_EQ(a.GetTransitionInfo(0).duration, 0.5f);  // half of a 1 s clip
}

// The offset is the normalized time at which the target state starts.
TEST_F(AnimatorTest, ATransitionWithoutDurationSwitchesAtOnce) {
    Animator& a = Make(Machine(R"([{"to": "B", "offset": 0.5, "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               "[]"));
    a.Update(0.f);
    TakeJournal();
    a.SetTrigger("Go");
    // B stands at exactly 0.5, its offset, so none of this step's 0.1 s is passed on to it. B's
    // first update comes with the next step.
    a.Update(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Exit", "B.Enter"}));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    a.Update(0.1f);
    EXPECT_EQ(TakeJournal(), (Journal{"B.Update"}));
}

TEST_F(AnimatorTest, AnAnyStateTransitionInterruptsARunningOne) {
    Animator& a = Make(Machine(R"([{"to": "B", "duration": 1, "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               "[]", R"([{"to": "C", "conditions": [{"mode": "If", "parameter": "Hit"}]}])"));
    // Starts the 1 s transition from A to B and runs a quarter of it, so both states have been
    // entered when Hit arrives.
    a.SetTrigger("Go");
    a.Update(0.f);
    a.Update(0.25f);
    TakeJournal();
    a.SetTrigger("Hit");
    // Both entered states get their exit, source before target, and only then is C entered. This
    // keeps each enter paired with an exit even when a blend is cut short.
    a.Update(0.f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Exit", "B.Exit", "C.Enter"}));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("C"));
}

// Normalized time grows by step * animator speed * state speed * speed parameter / clip length.
// The reported length is the clip length divided by the state speed and the parameter.
TEST_F(AnimatorTest, NormalizedTimeFollowsClipLengthStateSpeedParameterAndPlaybackSpeed) {
    Animator& a = Make(R"({
      "parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 1}],
      "clips": [{"name": "two", "length": 2, "loop": true}, {"name": "once", "length": 1}],
      "layers": [{"states": [{"name": "S", "clip": "two", "speed": 2, "speedParameter": "Speed",
                              "transitions": [{"to": "T", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 5}]}]},
                             {"name": "T", "clip": "once"}]}]})");
    // 0.5 * 1 * 2 * 1 / 2 = 0.5, and the effective length is 2 / (2 * 1) = 1 s.
    a.Update(0.5f);
    auto info = a.GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 1.f);
    EXPECT_FLOAT_EQ(info.speed, 2.f);
    EXPECT_TRUE(info.loop);

    // Half the multiplier doubles the length to 2 / (2 * 0.5) = 2 s, so a whole second adds only
    // 0.5 to the normalized time.
    a.SetFloat("Speed", 0.5f);
    a.Update(1.f);
    info = a.GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.f);  // loops keep counting
    EXPECT_FLOAT_EQ(info.speedMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.f);

    // The animator's own speed multiplies on top: 0.25 * 2 * 2 * 0.5 / 2 adds 0.25.
    a.speed = 2.f;
    a.Update(0.25f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 1.25f);

    // Speed above 5 moves the machine to T. T names no speed parameter, so the 6 does not scale it
    // and 1.5 s on its 1 s clip gives 1.5.
    a.SetFloat("Speed", 6.f);
    a.speed = 1.f;
    a.Update(0.f);
    a.Update(1.5f);  // a clip that does not loop keeps counting past 1 too
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 1.5f);
    EXPECT_FALSE(a.GetCurrentStateInfo(0).loop);
}

// Play leaves the current state alone until the next step, which then runs exit and enter like a
// transition without duration.
TEST_F(AnimatorTest, PlaySwitchesAtTheNextStepAndUnknownStatesAreIgnored) {
    Animator& a = Make(Machine("[]", "[]"));
    a.Update(0.f);
    TakeJournal();
    // The second argument is the layer and the third the normalized time to start at, which is why
    // B stands at 0.5 after a zero step.
    a.Play("B", 0, 0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("A"));
    a.Update(0.f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Exit", "B.Enter"}));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("B"));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(a.HasState(0, "C"));
    EXPECT_FALSE(a.HasState(0, "Nope"));
    // The machine has one layer, so layer 1 is out of range; the answer is false, even for a state
    // name that exists in layer 0.
    EXPECT_FALSE(a.HasState(1, "A"));

    // The capture has to exist before Play is called with the unknown name.
    LogCapture log;
    a.Play("Nope");
    a.Update(0.f);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "no state 'Nope'"));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("B"));
}

// A rebind has to close what was entered, put parameters back to their authored defaults and leave
// the start state to be entered by the next step.
TEST_F(AnimatorTest, RebindExitsEnteredStatesAndStartsOverWithDefaults) {
    Animator& a = Make(Machine(R"([{"to": "B", "duration": 1, "conditions": [{"mode": "If", "parameter": "Go"}]}])", "[]"));
    a.SetBool("Run", true);
    a.SetTrigger("Go");
    a.Update(0.f);  // A entered, transition to B running
    TakeJournal();
    // Nothing tests Hit in this machine, so only the rebind can clear it.
    a.SetTrigger("Hit");
    // Called outside a step, the rebind runs at once: the exits are in the journal before any
    // further Update. Source and target had both been entered, so both are exited, in that order.
    a.Rebind();
    EXPECT_EQ(TakeJournal(), (Journal{"A.Exit", "B.Exit"}));
    EXPECT_FALSE(a.GetBool("Run"));
    EXPECT_FALSE(a.GetBool("Hit"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.f);
    EXPECT_FALSE(a.IsInTransition(0));
    // Only now is A entered again, at time 0.
    a.Update(0.f);
    EXPECT_EQ(TakeJournal(), (Journal{"A.Enter"}));
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.f);
}

/// Rebinds from inside its own state callbacks, which must wait for the step to end.
class RebindingBehaviour : public StateMachineBehaviour {
public:
    FERN_STATE_BEHAVIOUR(RebindingBehaviour, StateMachineBehaviour)
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) override {
        // The journal line is written before the requests, so the test can tell the update apart
        // from the exit that the rebind causes.
        BehaviourJournal().push_back("R.Update");
        // Both calls are held back until the step is over. Otherwise the exit callback of R would
        // run while this update is still on the call stack.
        animator.Rebind();
        animator.Play("B");
    }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { BehaviourJournal().push_back("R.Exit"); }
};
FERN_STATE_BEHAVIOUR_IMPL(RebindingBehaviour)

TEST_F(AnimatorTest, RebindAndPlayInsideACallbackWaitForTheStepToEnd) {
    Animator& a = Make(R"({"clips": [{"name": "c", "length": 1}],
      "layers": [{"states": [{"name": "R", "clip": "c", "behaviours": [{"type": "RebindingBehaviour"}]},
                             {"name": "B", "clip": "c"}]}]})");
    // The first step only enters R; the update that makes the requests comes with the second one.
    a.Update(0.f);
    a.Update(0.5f);
    EXPECT_EQ(TakeJournal(), (Journal{"R.Update", "R.Exit"}));
    // The rebind after the step dropped the Play request made before it.
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("R"));
    // The second step had moved R to 0.5, and the rebind put it back to 0.
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.f);
}

TEST_F(AnimatorTest, EveryAnimatorHasItsOwnBehavioursWithTheAuthoredFields) {
    std::string json = Machine(R"([{"to": "B", "conditions": [{"mode": "If", "parameter": "Go"}]}])",
                               R"([{"to": "A", "conditions": [{"mode": "If", "parameter": "Go"}]}])");
    Animator& first = Make(json, "First");
    Animator& second = Make(json, "Second");
    // All three states carry a JournalBehaviour. The label checked below shows that the one
    // returned is A's, the first in the file.
    auto* b1 = first.GetBehaviour<JournalBehaviour>();
    auto* b2 = second.GetBehaviour<JournalBehaviour>();
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_NE(b1, b2);
    EXPECT_EQ(b1->label, "A");
    first.Update(0.f);
    second.Update(0.f);
    first.SetTrigger("Go");
    first.Update(0.f);  // to B
    // The first move used up Go, so it has to be set again for the way back.
    first.SetTrigger("Go");
    first.Update(0.f);  // back to A: the same instance, its own fields kept
    // A was entered twice on the first animator and once on the second. The count of 2 needs the
    // same instance to live on while B is current, and the count of 1 needs the two animators not
    // to share it.
    EXPECT_EQ(b1->visits, 2);
    EXPECT_EQ(b2->visits, 1);
}

// Throws from the enter callback of the start state, the earliest point at which a step can meet
// an exception.
class ThrowingBehaviour : public StateMachineBehaviour {
public:
    FERN_STATE_BEHAVIOUR(ThrowingBehaviour, StateMachineBehaviour)
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { throw GameError("boom"); }
};
FERN_STATE_BEHAVIOUR_IMPL(ThrowingBehaviour)

TEST_F(AnimatorTest, AnExceptionInABehaviourIsLoggedAndTheMachineGoesOn) {
    Animator& a = Make(R"({"parameters": [{"name": "Go", "type": "Trigger"}], "clips": [{"name": "c", "length": 1}],
      "layers": [{"states": [{"name": "X", "clip": "c", "behaviours": [{"type": "ThrowingBehaviour"}],
                              "transitions": [{"to": "Y", "conditions": [{"mode": "If", "parameter": "Go"}]}]},
                             {"name": "Y", "clip": "c"}]}]})");
    LogCapture log;
    // The trigger is set before the first step, so entering X, the throw and the move to Y all
    // fall into one Update. Reaching Y shows that the step continued after the exception.
    a.SetTrigger("Go");
    a.Update(0.f);
    // The logged text names the callback and the game object.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Exception in OnStateEnter of 'Unit': boom"));
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Y"));
}

TEST_F(AnimatorTest, MissingOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator& a = Make(Machine("[]", "[]"));
    LogCapture log;
    // Two calls with the same unknown name give one warning, and the type mismatch on Run gives
    // the other, which makes the count of 2.
    a.SetBool("Nope", true);
    a.SetBool("Nope", true);
    a.SetFloat("Run", 2.f);
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.Contains("'Nope' does not exist in test.json"));
    EXPECT_TRUE(log.Contains("'Run' of test.json is not a Float"));
    EXPECT_FALSE(a.GetBool("Run"));
    EXPECT_FALSE(a.HasParameter("Nope"));
    EXPECT_TRUE(a.HasParameter("Run"));
}

TEST_F(AnimatorTest, TheSystemStepsActiveAnimatorsByFrameTimeTimesSpeed) {
    // A clip of 10 s makes one second count as 0.1 of normalized time.
    const std::string json = R"({"clips": [{"name": "c", "length": 10}], "layers": [{"states": [{"name": "S", "clip": "c"}]}]})";
    Animator& normal = Make(json, "Normal");
    Animator& fast = Make(json, "Fast");
    Animator& unscaled = Make(json, "Unscaled");
    Animator& off = Make(json, "Off");
    fast.speed = 2.f;
    unscaled.updateMode = Animator::UpdateMode::UnscaledTime;
    off.SetEnabled(false);
    // One second of frame time gives 0.1 at normal speed and 0.2 at double speed, while the
    // disabled animator stays at 0.
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(normal.GetCurrentStateInfo(0).normalizedTime, 0.1f);
    EXPECT_FLOAT_EQ(fast.GetCurrentStateInfo(0).normalizedTime, 0.2f);
    EXPECT_FLOAT_EQ(off.GetCurrentStateInfo(0).normalizedTime, 0.f);

    // With game time stopped, only the animator on unscaled time moves, from 0.1 to 0.2.
    Time::SetTimeScale(0.f);
    normal.gameObject().SetActive(false);
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(unscaled.GetCurrentStateInfo(0).normalizedTime, 0.2f);
    EXPECT_FLOAT_EQ(fast.GetCurrentStateInfo(0).normalizedTime, 0.2f);  // game time stands still

    // An inactive animator keeps its state and continues where it was.
    Time::SetTimeScale(1.f);
    // Time runs again while one animator is still inactive and the other disabled. Had either
    // advanced here, the values checked after the next step would be 0.1 higher.
    engine.Step(1.f);
    normal.gameObject().SetActive(true);
    off.SetEnabled(true);
    engine.Step(1.f);
    EXPECT_FLOAT_EQ(normal.GetCurrentStateInfo(0).normalizedTime, 0.2f);
    EXPECT_FLOAT_EQ(off.GetCurrentStateInfo(0).normalizedTime, 0.1f);
    // All four animators are active and enabled again at this point.
    EXPECT_EQ(AnimationSystem::ActiveCount(), 4);
}

// Calls on an animator with no controller have to return quietly. The calls without an expectation
// are checked simply by the test reaching its end.
TEST_F(AnimatorTest, AnAnimatorWithoutControllerIsHarmless) {
    GameObject& go = scene.CreateGameObject("Bare");
    Animator& a = go.AddComponent<Animator>();
    a.SetTrigger("Go");
    a.Update(1.f);
    a.Rebind();
    a.Play("A");
    EXPECT_FALSE(a.GetCurrentStateInfo(0).IsName(""));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.layerCount(), 0);
    EXPECT_EQ(a.GetCurrentClip(0), nullptr);
    // The system's own step also has to cope with this animator, not only the direct calls above.
    engine.Step(0.1f);
}

TEST_F(AnimatorTest, AControllerNamedByPathIsLoadedAtAwake) {
    LogCapture log;
    GameObject& go = scene.CreateGameObject("Missing");
    // The object is inactive while the component is added, so that Awake runs only after the path
    // has been set.
    go.SetActive(false);
    Animator& a = go.AddComponent<Animator>();
    a.controller.path = "tests/does-not-exist.json";
    go.SetActive(true);
    // A load that fails leaves the animator without a controller and logs an error; activating the
    // object does not throw.
    EXPECT_FALSE(a.hasController());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "animator 'tests/does-not-exist.json' cannot be loaded"));
}

} // namespace
} // namespace fern::engine::testing
