#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatableSprite.h"
#include "engine/animation/AnimatorTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fern::engine::testing {
namespace {

using Events = std::vector<std::string>;

/// One state "S" playing `clip`; the clip JSON is given whole.
std::string OneState(const std::string& clip, float stateSpeed = 1.f) {
    // The state looks its clip up by name, so the clip passed in must be called "c".
    return R"({"clips": [)" + clip + R"(], "layers": [{"states": [{"name": "S", "clip": "c", "speed": )" +
           std::to_string(stateSpeed) + "}]}]}";
}

class AnimatorEventsTest : public AnimatorFixture {
protected:
    std::pair<Animator*, EventRecorder*> MakeWithRecorder(const std::string& json) {
        Animator& a = Make(json);
        auto& recorder = a.gameObject().AddComponent<EventRecorder>();
        return {&a, &recorder};
    }
};

TEST_F(AnimatorEventsTest, EventsOfAClipThatDoesNotLoopFireOnceWhenPassed) {
    auto [a, rec] = MakeWithRecorder(OneState(R"({"name": "c", "length": 1, "events": [
        {"time": 1, "function": "f", "intParameter": 2}, {"time": 0, "function": "f", "intParameter": 0},
        {"time": 0.5, "function": "f", "intParameter": 1}]})"));
    a->Update(0.f);  // the event at the very start fires as the state begins
    EXPECT_EQ(rec->Take(), (Events{"f:0"}));
    a->Update(0.25f);
    EXPECT_EQ(rec->Take(), Events{});
    a->Update(0.25f);  // reaching 0.5 exactly counts
    EXPECT_EQ(rec->Take(), (Events{"f:1"}));
    a->Update(0.6f);
    EXPECT_EQ(rec->Take(), (Events{"f:2"}));
    a->Update(5.f);
    a->Update(0.f);
    EXPECT_EQ(rec->Take(), Events{});
}

TEST_F(AnimatorEventsTest, EventsOfALoopingClipFireOncePerPassAcrossTheWrap) {
    auto [a, rec] = MakeWithRecorder(OneState(R"({"name": "c", "length": 1, "loop": true, "events": [
        {"time": 0.25, "function": "f", "intParameter": 1}, {"time": 0.75, "function": "f", "intParameter": 2}]})"));
    a->Update(0.f);
    Events perStep;
    for (int i = 0; i < 5; ++i) {
        // Each step becomes one entry: "-" for no event, the event's text for one, and a trailing
        // "+" for more. Step three runs from 0.8 to 1.2, across the wrap, yet lies between the
        // marks at 0.75 and 1.25 and gives "-".
        a->Update(0.4f);
        auto got = rec->Take();
        perStep.push_back(got.empty() ? "-" : got.front() + (got.size() > 1 ? "+" : ""));
    }
    // 0.4, 0.8, 1.2, 1.6 (second pass), 2.0
    EXPECT_EQ(perStep, (Events{"f:1", "f:2", "-", "f:1", "f:2"}));

    // A hundred passes with two events each would make 200 events; 16 arrive, the events of eight
    // passes. The bound keeps one long frame from flooding the receivers.
    a->Update(100.f);  // a stall fires the last passes only
    EXPECT_EQ(rec->Take().size(), 16u);
}

TEST_F(AnimatorEventsTest, EventsAtTheStartAndEndOfALoopBothFireAtTheWrap) {
    auto [a, rec] = MakeWithRecorder(OneState(R"({"name": "c", "length": 1, "loop": true, "events": [
        {"time": 0, "function": "start"}, {"time": 1, "function": "end"}]})"));
    a->Update(0.f);
    EXPECT_EQ(rec->Take(), (Events{"start:0"}));
    a->Update(0.9f);
    EXPECT_EQ(rec->Take(), Events{});
    // From 0.9 to 1.1 the step crosses 1, where the end of one pass and the start of the next fall
    // together. Both events fire, the end first. The events give no intParameter, which reads as
    // 0.
    a->Update(0.2f);
    EXPECT_EQ(rec->Take(), (Events{"end:0", "start:0"}));
}

TEST_F(AnimatorEventsTest, SpeedChangesHowOftenEventsFireAndNegativeSpeedPlaysBackwards) {
    const std::string clip = R"({"name": "c", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "f"}]})";
    auto [fast, fastRec] = MakeWithRecorder(OneState(clip, 2.f));
    // State speed and animator speed multiply: 2 × 2 = 4. A step of 0.125 s moves half a pass, so
    // the eight steps meet the event at 0.5, 1.5, 2.5 and 3.5. The step is a power of two, so the
    // float sums hit these marks exactly.
    fast->speed = 2.f;  // 4 passes per second
    for (int i = 0; i < 8; ++i) fast->Update(0.125f);
    EXPECT_EQ(fastRec->Take().size(), 4u);

    auto [back, backRec] = MakeWithRecorder(OneState(clip));
    // Running backwards from 0, the loop puts the event at -0.5, halfway through the pass below
    // zero.
    back->speed = -1.f;
    back->Update(0.f);
    back->Update(0.4f);  // 0 → -0.4: passes -0.5? no
    EXPECT_EQ(backRec->Take(), Events{});
    back->Update(0.2f);  // -0.6: passes -0.5
    EXPECT_EQ(backRec->Take(), (Events{"f:0"}));
}

TEST_F(AnimatorEventsTest, ReceiversMustBeActiveAndEnabledAndCallbacksGetEventsToo) {
    auto [a, rec] = MakeWithRecorder(OneState(R"({"name": "c", "length": 1, "loop": true,
        "events": [{"time": 0.5, "function": "TriggerAnimationEvent", "intParameter": 7}]})"));
    auto& off = a->gameObject().AddComponent<EventRecorder>();
    // The disabled recorder must get nothing, while the signal is called once for the event
    // although two recorders sit on the object.
    off.SetEnabled(false);
    Events viaSignal;
    a->onAnimationEvent.Add([&](const std::string& f, int p) { viaSignal.push_back(f + ":" + std::to_string(p)); });
    a->Update(0.f);
    a->Update(0.5f);
    EXPECT_EQ(rec->Take(), (Events{"TriggerAnimationEvent:7"}));
    EXPECT_TRUE(off.events.empty());
    EXPECT_EQ(viaSignal, (Events{"TriggerAnimationEvent:7"}));
    EXPECT_TRUE(a->GetCurrentClip(0)->HasEvent("TriggerAnimationEvent", 7));
    EXPECT_FALSE(a->GetCurrentClip(0)->HasEvent("TriggerAnimationEvent", 6));
}

TEST_F(AnimatorEventsTest, BothClipsOfATransitionRaiseEvents) {
    auto [a, rec] = MakeWithRecorder(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
      "clips": [{"name": "x", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "x"}]},
                {"name": "y", "length": 1, "events": [{"time": 0.25, "function": "y"}]}],
      "layers": [{"states": [{"name": "X", "clip": "x",
                              "transitions": [{"to": "Y", "duration": 1, "conditions": [{"mode": "If", "parameter": "Go"}]}]},
                             {"name": "Y", "clip": "y"}]}]})");
    a->SetTrigger("Go");
    // The zero step starts the transition, so the next 0.5 s advances both clips: x reaches its
    // mark at 0.5 and y passes 0.25. The transition lasts 1 s and is still running then; the
    // outgoing clip's event comes first.
    a->Update(0.f);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->GetNextClip(0)->name, "y");
    a->Update(0.5f);
    EXPECT_EQ(rec->Take(), (Events{"x:0", "y:0"}));
}

TEST_F(AnimatorEventsTest, ALayerWithoutWeightRaisesNoEvents) {
    auto [a, rec] = MakeWithRecorder(R"({"clips": [{"name": "c", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "f"}]}],
      "layers": [{"states": [{"name": "S"}]}, {"name": "Upper", "weight": 0, "states": [{"name": "U", "clip": "c"}]}]})");
    EXPECT_EQ(a->GetLayerIndex("Upper"), 1);
    a->Update(0.f);
    a->Update(0.6f);
    EXPECT_EQ(rec->Take(), Events{});
    a->SetLayerWeight(1, 1.f);
    // One second is exactly one pass of this clip, so the step meets the event once, from wherever
    // in the loop it starts.
    a->Update(1.f);
    EXPECT_EQ(rec->Take(), (Events{"f:0"}));
}

/// Stands in for the sprite renderer: records what the curves set.
class FakeSprite : public Component, public AnimatableSprite {
public:
    SpriteRef sprite{"rest.svg"};
    float alpha = 1.f;
    int spriteChanges = 0;
    void SetAnimatedSprite(const SpriteRef& value) override {
        sprite = value;
        ++spriteChanges;
    }
    SpriteRef GetAnimatedSprite() const override { return sprite; }
    void SetAnimatedAlpha(float value) override { alpha = value; }
    float GetAnimatedAlpha() const override { return alpha; }
};

class AnimatorCurvesTest : public AnimatorFixture {
protected:
    // PositionX has keys and PositionY has none, so y must keep its rest value. ScaleY has one key
    // and holds 2 throughout; Alpha is Constant and jumps to 0.25 instead of sloping. The clip
    // "still" has no curves, so the transition to it leads back to the rest values.
    static constexpr const char* kMachine = R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "clips": [{"name": "swing", "length": 1, "curves": [
                   {"path": "Body/Arm", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
                   {"path": "Body/Arm", "property": "PositionX", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]},
                   {"path": "Body/Arm", "property": "ScaleY", "keys": [{"time": 0, "value": 2}]},
                   {"path": "Body", "property": "Sprite", "sprites": [{"time": 0, "sprite": "sprite:a.svg"},
                                                                      {"time": 0.5, "sprite": "sprite:b.svg"}]},
                   {"path": "Body", "property": "Alpha", "interpolation": "Constant",
                    "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.25}]}]},
                {"name": "still", "length": 1}],
      "layers": [{"states": [{"name": "Swing", "clip": "swing",
                              "transitions": [{"to": "Still", "duration": 1, "conditions": [{"mode": "If", "parameter": "Go"}]}]},
                             {"name": "Still", "clip": "still"}]}]})";

    AnimatorCurvesTest() {
        GameObject& unit = scene.CreateGameObject("Unit");
        unit.SetActive(false);  // parts first, then Awake binds them
        GameObject& body = scene.CreateGameObject("Body", &unit.transform());
        sprite = &body.AddComponent<FakeSprite>();
        arm = &scene.CreateGameObject("Arm", &body.transform()).transform();
        // Rotation 5 and position 3, 4 become the rest values, so they must be set before the unit
        // is activated. The swing clip starts rotation and x at 0, which keeps the two apart.
        arm->SetLocalRotation(5.f);
        arm->SetLocalPosition({3.f, 4.f, 0.f});
        animator = &unit.AddComponent<Animator>();
        animator->SetController(Load(kMachine));
        unit.SetActive(true);
    }

    Animator* animator = nullptr;
    Transform* arm = nullptr;
    FakeSprite* sprite = nullptr;
};

TEST_F(AnimatorCurvesTest, CurvesMoveRotateScaleSwapAndFadeParts) {
    animator->Update(0.f);
    EXPECT_FLOAT_EQ(arm->localRotation(), 0.f);
    EXPECT_EQ(sprite->sprite.path, "a.svg");
    // Halfway between the keys 0 and 90 lies 45, and between 0 and 10 lies 5. Sprite and alpha
    // have a key right at 0.5, and a key counts from its own time on.
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(arm->localRotation(), 45.f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 5.f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 4.f);  // not animated
    EXPECT_FLOAT_EQ(arm->localScale().y, 2.f);
    EXPECT_EQ(sprite->sprite.path, "b.svg");
    EXPECT_FLOAT_EQ(sprite->alpha, 0.25f);
    int changes = sprite->spriteChanges;
    animator->Update(0.1f);
    EXPECT_EQ(sprite->spriteChanges, changes);  // set only when it changes
}

TEST_F(AnimatorCurvesTest, ATransitionBlendsTowardsTheRestValuesOfPropertiesTheNextStateLeavesAlone) {
    animator->Update(0.f);
    animator->Update(0.5f);  // rotation 45
    animator->SetTrigger("Go");
    animator->Update(0.f);
    animator->Update(0.5f);  // Swing at 1.0 → 90, half way towards the rest value 5
    EXPECT_FLOAT_EQ(arm->localRotation(), 47.5f);
    animator->Update(0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(arm->localRotation(), 5.f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 3.f);
    EXPECT_FLOAT_EQ(arm->localScale().y, 1.f);
    EXPECT_EQ(sprite->sprite.path, "rest.svg");
    EXPECT_FLOAT_EQ(sprite->alpha, 1.f);
}

TEST_F(AnimatorCurvesTest, RebindPutsThePartsBackAtRest) {
    animator->Update(0.f);
    animator->Update(0.5f);
    animator->Rebind();
    // No Update comes in between, so Rebind itself must write the rest values.
    EXPECT_FLOAT_EQ(arm->localRotation(), 5.f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 3.f);
    EXPECT_EQ(sprite->sprite.path, "rest.svg");
}

TEST_F(AnimatorCurvesTest, AnUpperLayerBlendsOverTheOnesBelowByItsWeight) {
    auto& go = scene.CreateGameObject("Layered");
    auto& a = go.AddComponent<Animator>();
    a.SetController(Load(R"({"clips": [{"name": "low", "length": 1, "curves": [{"path": "", "property": "PositionY", "keys": [{"time": 0, "value": 10}]}]},
                                       {"name": "high", "length": 1, "curves": [{"path": "", "property": "PositionY", "keys": [{"time": 0, "value": 20}]}]}],
                             "layers": [{"states": [{"name": "L", "clip": "low"}]},
                                        {"weight": 0.5, "states": [{"name": "H", "clip": "high"}]}]})"));
    // The upper layer mixes over the result below it: 10 × 0.5 + 20 × 0.5 = 15. The empty path
    // moves the animator's own object.
    a.Update(0.f);
    EXPECT_FLOAT_EQ(go.transform().localPosition().y, 15.f);
    a.SetLayerWeight(1, 1.f);
    // With the upper layer at full weight, y is 20 whatever the first layer weighs. It is the
    // weight read back as 1 at the end that shows this call has no effect.
    a.SetLayerWeight(0, 0.f);  // the first layer always counts fully
    a.Update(0.f);
    EXPECT_FLOAT_EQ(go.transform().localPosition().y, 20.f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.f);
}

TEST_F(AnimatorCurvesTest, AnimatorsOfDifferentShapesSteppedInTurnEachPoseOnlyTheirOwnParts) {
    // A one-slot animator between steps of the five-slot one, and one whose part went away:
    // what one writes must never come from what another wrote before it.
    auto& small = scene.CreateGameObject("Small");
    auto& s = small.AddComponent<Animator>();
    s.SetController(Load(R"({"clips": [{"name": "up", "length": 1, "curves": [{"path": "", "property": "PositionY", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 8}]}]}],
                             "layers": [{"states": [{"name": "Up", "clip": "up"}]}]})"));
    auto& orphan = scene.CreateGameObject("Orphan");
    GameObject& part = scene.CreateGameObject("Body", &orphan.transform());
    part.AddComponent<FakeSprite>();
    scene.CreateGameObject("Arm", &part.transform());
    auto& o = orphan.AddComponent<Animator>();
    o.SetController(Load(kMachine));

    struct Step {
        Animator* animator;
        float dt;
    };
    const std::vector<Step> steps = {{animator, 0.f}, {&s, 0.f}, {&o, 0.f}, {animator, 0.5f}, {&s, 0.25f}, {animator, 0.25f}};
    for (const Step& step : steps) step.animator->Update(step.dt);
    EXPECT_FLOAT_EQ(arm->localRotation(), 67.5f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 7.5f);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 4.f);
    EXPECT_EQ(sprite->sprite.path, "b.svg");
    EXPECT_FLOAT_EQ(small.transform().localPosition().y, 2.f);
    EXPECT_FLOAT_EQ(small.transform().localPosition().x, 0.f);

    Object::Destroy(part);
    engine.Step(0.f);  // gone at the end of the frame
    o.Update(0.5f);
    s.Update(0.25f);
    EXPECT_FLOAT_EQ(small.transform().localPosition().y, 4.f);
    EXPECT_FLOAT_EQ(orphan.transform().localPosition().x, 0.f);
}

TEST_F(AnimatorCurvesTest, AMissingPartIsReportedOncePerController) {
    LogCapture log;
    auto controller = Load(R"({"clips": [{"name": "c", "length": 1, "curves": [{"path": "Nope", "property": "Rotation", "keys": [{"time": 0, "value": 1}]}]}],
                               "layers": [{"states": [{"name": "S", "clip": "c"}]}]})");
    // Three objects bind the same controller and rebind once more, yet one warning is expected in
    // all. The report therefore has to be remembered per controller, not per animator; otherwise a
    // pool of units would repeat it for each object.
    for (int i = 0; i < 3; ++i) {
        auto& a = scene.CreateGameObject("Pooled").AddComponent<Animator>();
        a.SetController(controller);
        a.Rebind();
        a.Update(0.1f);
    }
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains("no part 'Nope'"));
}

} // namespace
} // namespace fern::engine::testing
