// The parts' transforms are written when someone looks at them, not in the animator's step:
// whenever and however a part is read, it must read what a write in the step would have left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorTestSupport.h"
#include "engine/core/Transform.h"

namespace fern::engine::testing {
namespace {

/// A walk that blends into an attack and back, under a half-weight breathing layer: positions,
/// rotations and scales of two nested parts, constant and linear keys, loops and blends.
constexpr const char* kMachine = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}],
  "clips": [
    {"name": "walk", "length": 1, "loop": true, "curves": [
       {"path": "Body", "property": "Rotation", "keys": [{"time": 0, "value": -5}, {"time": 0.5, "value": 5}, {"time": 1, "value": -5}]},
       {"path": "Body", "property": "PositionY", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 3}, {"time": 0.5, "value": 0},
                                                          {"time": 0.75, "value": 3}, {"time": 1, "value": 0}]},
       {"path": "Body/Arm", "property": "Rotation", "keys": [{"time": 0, "value": 20}, {"time": 1, "value": -20}]}]},
    {"name": "attack", "length": 0.6, "events": [{"time": 0.3, "function": "Hit"}], "curves": [
       {"path": "Body/Arm", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 120}, {"time": 0.6, "value": 0}]},
       {"path": "Body/Arm", "property": "ScaleX", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 1.5}]},
       {"path": "Body", "property": "PositionX", "interpolation": "Constant", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 4}]}]},
    {"name": "breathe", "length": 2, "loop": true, "curves": [
       {"path": "Body", "property": "ScaleY", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1.1}, {"time": 2, "value": 1}]}]}],
  "layers": [
    {"name": "Base", "states": [
       {"name": "Walk", "clip": "walk", "transitions": [{"to": "Attack", "duration": 0.1, "conditions": [{"mode": "If", "parameter": "Attack"}]}]},
       {"name": "Attack", "clip": "attack", "transitions": [{"to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.15}]}]},
    {"name": "Upper", "weight": 0.5, "states": [{"name": "Breathe", "clip": "breathe"}]}]})";

/// Unit > Body > Arm > Hand (Hand is not animated: it moves with the arm).
struct Rig {
    Rig(Scene& scene, const char* name, std::shared_ptr<const AnimatorController> controller) {
        GameObject& unit = scene.CreateGameObject(name);
        unit.SetActive(false);  // parts first, then Awake binds them
        unit.transform().SetLocalPosition({100, 20, 0});
        body = &scene.CreateGameObject("Body", &unit.transform()).transform();
        arm = &scene.CreateGameObject("Arm", body).transform();
        arm->SetLocalPosition({2, 6, 0});
        hand = &scene.CreateGameObject("Hand", arm).transform();
        hand->SetLocalPosition({0, -4, 0});
        animator = &unit.AddComponent<Animator>();
        animator->SetController(std::move(controller));
        unit.SetActive(true);
    }
    Animator* animator = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
};

std::vector<float> Local(const Transform& t) {
    return {t.localPosition().x, t.localPosition().y, t.localRotation(), t.localScale().x, t.localScale().y};
}

/// Everything a reader may ask of the rig, starting from the part `first` names (readers come
/// in any order: a hand's world position may be the first thing asked after a step).
std::vector<float> Read(const Rig& r, int first) {
    std::vector<float> out;
    auto world = [&] {
        Vector2 p = r.hand->LocalToWorld().Apply({1, 0});
        out.insert(out.end(), {p.x, p.y, r.hand->position().x, r.hand->position().y, r.hand->rotation()});
    };
    auto arm = [&] { for (float v : Local(*r.arm)) out.push_back(v); };
    auto body = [&] { for (float v : Local(*r.body)) out.push_back(v); };
    switch (first % 3) {
    case 0: world(); arm(); body(); break;
    case 1: arm(); world(); body(); break;
    default: body(); arm(); world(); break;
    }
    return out;
}

class AnimatorDeferredPoseTest : public AnimatorFixture {};

TEST_F(AnimatorDeferredPoseTest, APartReadAtAnyTimeReadsWhatAWriteInTheStepWouldHaveLeft) {
    // Two rigs driven alike. The first is read right after every step, which is what an eager
    // write leaves; the second only now and then, and after game code changed the animator
    // (layer weights, a Play, a trigger) since its last step.
    Rig eager(scene, "Eager", Load(kMachine));
    Rig lazy(scene, "Lazy", Load(kMachine));
    const std::set<int> readFrames = {0, 1, 2, 5, 11, 12, 13, 20, 33, 41, 42, 56, 57, 64, 71, 89, 90, 91, 105, 119};
    struct Change {
        int frame;
        std::function<void(Animator&)> apply;  // after that frame's step
    };
    const std::vector<Change> changes = {
        {9, [](Animator& a) { a.SetTrigger("Attack"); }},
        {41, [](Animator& a) { a.SetLayerWeight(1, 1.f); }},
        {56, [](Animator& a) { a.Play("Attack", 0, 0.25f); }},
        {71, [](Animator& a) { a.SetLayerWeight(1, 0.f); }},
        {89, [](Animator& a) { a.SetTrigger("Attack"); }},
        {90, [](Animator& a) { a.Play("Walk"); }},
    };
    int compared = 0;
    std::set<float> armRotations;
    for (int frame = 0; frame < 120; ++frame) {
        const float dt = frame == 0 || frame == 60 ? 0.f : frame % 10 == 7 ? 0.05f : 1.f / 60.f;
        eager.animator->Update(dt);
        lazy.animator->Update(dt);
        const std::vector<float> expected = Read(eager, 0);
        for (const Change& c : changes) {
            if (c.frame != frame) continue;
            c.apply(*eager.animator);
            c.apply(*lazy.animator);
        }
        if (!readFrames.count(frame)) continue;
        EXPECT_EQ(Read(lazy, frame), Read(eager, frame)) << "frame " << frame;
        armRotations.insert(lazy.arm->localRotation());
        EXPECT_EQ(Read(eager, 0), expected) << "frame " << frame << ": changes since the step show before the next";
        ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(readFrames.size()));
    // The rig really moved in between.
    EXPECT_GT(armRotations.size(), readFrames.size() / 2);
}

TEST_F(AnimatorDeferredPoseTest, GameCodeThatMovesAnAnimatedPartAfterTheStepKeepsItUntilTheNextStep) {
    // Each writes properties of the body that the clips animate.
    struct Case {
        const char* what;
        std::function<void(Transform&)> write;
        std::function<float(const Transform&)> read;
        float written;
    };
    const std::vector<Case> cases = {
        {"local rotation", [](Transform& t) { t.SetLocalRotation(77.f); }, [](const Transform& t) { return t.localRotation(); }, 77.f},
        {"world rotation", [](Transform& t) { t.SetRotation(77.f); }, [](const Transform& t) { return t.rotation(); }, 77.f},
        {"local scale", [](Transform& t) { t.SetLocalScale({1, 3, 1}); }, [](const Transform& t) { return t.localScale().y; }, 3.f},
        {"world position", [](Transform& t) { t.SetPosition({7, 8, 0}); }, [](const Transform& t) { return t.position().x; }, 7.f},
    };
    for (const Case& c : cases) {
        Rig rig(scene, "Unit", Load(kMachine));
        rig.animator->Update(0.f);
        rig.animator->Update(0.3f);
        const std::vector<float> posed = Local(*rig.body);
        c.write(*rig.body);
        EXPECT_NEAR(c.read(*rig.body), c.written, 1e-4f) << c.what;
        rig.animator->Update(0.f);  // the clips' values again
        EXPECT_EQ(Local(*rig.body), posed) << c.what;
    }
}

TEST_F(AnimatorDeferredPoseTest, OfTwoAnimatorsOnOnePartTheOneSteppedLastWins) {
    auto oneCurve = [](const char* path, float value) {
        return std::string(R"({"clips": [{"name": "c", "length": 1, "curves": [{"path": ")") + path +
               R"(", "property": "Rotation", "keys": [{"time": 0, "value": )" + std::to_string(value) +
               R"(}]}]}], "layers": [{"states": [{"name": "S", "clip": "c"}]}]})";
    };
    GameObject& unit = scene.CreateGameObject("Unit");
    GameObject& body = scene.CreateGameObject("Body", &unit.transform());
    Animator& outer = unit.AddComponent<Animator>();
    outer.SetController(Load(oneCurve("Body", 10.f)));
    Animator& inner = body.AddComponent<Animator>();
    inner.SetController(Load(oneCurve("", 20.f)));
    struct Case {
        std::vector<Animator*> order;
        float rotation;
    };
    const std::vector<Case> cases = {
        {{&outer, &inner}, 20.f}, {{&inner, &outer}, 10.f}, {{&outer, &inner, &outer}, 10.f}, {{&inner}, 20.f}};
    for (const Case& c : cases) {
        for (Animator* a : c.order) a->Update(0.1f);
        EXPECT_FLOAT_EQ(body.transform().localRotation(), c.rotation) << c.order.size();
    }
}

TEST_F(AnimatorDeferredPoseTest, ThePoseStaysOnThePartsOfAnAnimatorDisabledOrDestroyed) {
    for (bool destroy : {false, true}) {
        Rig rig(scene, "Unit", Load(kMachine));
        rig.animator->Update(0.f);
        rig.animator->Update(0.3f);
        Rig twin(scene, "Twin", Load(kMachine));
        twin.animator->Update(0.f);
        twin.animator->Update(0.3f);
        if (destroy)
            Object::Destroy(*rig.animator);  // gone at the end of the frame
        else
            rig.animator->SetEnabled(false);
        twin.animator->SetEnabled(false);  // the frame below steps neither
        engine.Step(0.f);
        EXPECT_EQ(Read(rig, 0), Read(twin, 0)) << (destroy ? "destroyed" : "disabled");
        EXPECT_EQ(rig.body->parent()->gameObject().GetComponent<Animator>() == nullptr, destroy);
    }
}

TEST_F(AnimatorDeferredPoseTest, EventsSeeThePoseOfTheStepBeforeAndJournalledPartsAreWrittenInTheStep) {
    Rig rig(scene, "Unit", Load(kMachine));
    std::vector<float> armAtEvent;
    rig.animator->onAnimationEvent.Add([&](const std::string&, int) { armAtEvent.push_back(rig.arm->localRotation()); });
    rig.animator->SetTrigger("Attack");
    rig.animator->Update(0.f);
    rig.animator->Update(0.2f);  // the transition (0.1 s) is over: Attack at 0.2 s
    const float before = rig.arm->localRotation();
    rig.animator->Update(0.2f);  // passes the event at 0.3 s
    ASSERT_EQ(armAtEvent.size(), 1u);
    EXPECT_FLOAT_EQ(armAtEvent[0], before);
    EXPECT_FLOAT_EQ(before, 80.f);

    // A part whose changes are journalled records them in the step, not when read.
    rig.body->SetJournalled(true);
    const auto journal = Transform::JournalEnd();
    rig.animator->Update(0.1f);
    EXPECT_GT(Transform::JournalEnd(), journal);
}

} // namespace
} // namespace fern::engine::testing
