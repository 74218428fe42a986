// Animator files with a base: one state machine, clips replaced per file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/AnimatorTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern::engine::testing {
namespace {

// A walker: stands, walks while Run is set; the Body swings in both clips.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "Run", "type": "Bool"}, {"name": "Speed", "type": "Float", "defaultFloat": 1}],
  "clips": [{"name": "idle", "length": 1, "loop": true,
             "curves": [{"path": "Body", "property": "Rotation", "keys": [{"time": 0, "value": 1}]}]},
            {"name": "walk", "length": 0.8, "loop": true,
             "events": [{"time": 0.4, "function": "Step", "intParameter": 1}],
             "curves": [{"path": "Body", "property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.8, "value": 8}]}]}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
              "states": [{"name": "Idle", "clip": "idle",
                          "behaviours": [{"type": "JournalBehaviour", "label": "idle"}],
                          "transitions": [{"to": "Walk", "conditions": [{"mode": "If", "parameter": "Run"}]}]},
                         {"name": "Walk", "clip": "walk", "speedParameter": "Speed",
                          "behaviours": [{"type": "JournalBehaviour", "label": "walk"}],
                          "transitions": [{"to": "Idle", "conditions": [{"mode": "IfNot", "parameter": "Run"}]}]}]}]})";

// Walks with its leg instead, at a different pace and step.
constexpr const char* kLegWalker = R"({"base": "units/walker.json", "clips": [
  {"name": "walk", "length": 0.5, "loop": true,
   "events": [{"time": 0.25, "function": "Step", "intParameter": 7}],
   "curves": [{"path": "Body/Leg", "property": "Rotation", "keys": [{"time": 0, "value": -20}, {"time": 0.5, "value": 20}]}]}]})";

// Made from the leg walker: stands differently, walks like it.
constexpr const char* kStillLegWalker = R"({"base": "units/leg-walker.json", "clips": [{"name": "idle", "length": 2}]})";

// Flattens a controller into one line per state, in layer and state order, so that two whole state
// machines compare with a single EXPECT_EQ. The walker's second line starts "Base
// Layer/Walk:walk:1:Speed" and goes on with " ->Idle#", the destination index and "/Run". Only the
// clip's name goes in, not its length, events or curves, so files that merely replace clips give
// equal lines.
std::vector<std::string> StateNames(const AnimatorController& c) {
    std::vector<std::string> names;
    for (const auto& layer : c.layers)
        for (const auto& state : layer.states) {
            std::string line = layer.name + "/" + state.name + ":" + state.clip + ":" +
                               std::to_string(state.behaviours.size()) + ":" + state.speedParameter;
            // Only the first condition's parameter is written, and at(0) throws std::out_of_range
            // for a transition without conditions. A machine passed in here therefore needs at
            // least one condition on each transition.
            for (const auto& t : state.transitions)
                line += " ->" + t.to + "#" + std::to_string(t.destination) + "/" + t.conditions.at(0).parameter;
            names.push_back(line);
        }
    return names;
}

// Holds three controllers that form a chain of bases: the still leg walker builds on the leg
// walker, which builds on the walker. The tests can thus check one level and two levels of
// replacement side by side.
class AnimatorOverrideTest : public AnimatorFixture {
protected:
    AnimatorOverrideTest() {
        // The base goes in before the file that names it. The library's folder is "/nonexistent",
        // so these files come from the added texts and not from disk.
        walker = library.AddFromText("units/walker.json", kWalker);
        legWalker = library.AddFromText("units/leg-walker.json", kLegWalker);
        stillLegWalker = library.AddFromText("units/still-leg-walker.json", kStillLegWalker);
        // ADD_FAILURE records a failure without returning, which makes it usable in a constructor,
        // where the fatal ASSERT macros do not compile. A failed parse can still leave a null
        // pointer behind, so a test checks its controllers before it dereferences them.
        for (const auto& p : library.Problems()) ADD_FAILURE() << p.ToString();
    }

    AnimatorControllerLibrary library{"/nonexistent"};
    std::shared_ptr<const AnimatorController> walker, legWalker, stillLegWalker;
};

// The state machine, parameters and behaviours have to come through unchanged, while lengths,
// events and curves follow the nearest file in the chain that defines the clip.
TEST_F(AnimatorOverrideTest, ReplacesTheNamedClipsAndKeepsTheStateMachine) {
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(legWalker, nullptr);
    ASSERT_NE(stillLegWalker, nullptr);
    // Both files are compared with the walker itself, not with their direct base, so the second
    // level must carry over everything the first one inherited.
    for (const auto* made : {legWalker.get(), stillLegWalker.get()}) {
        EXPECT_EQ(StateNames(*made), StateNames(*walker)) << made->displayPath();
        ASSERT_EQ(made->parameters.size(), 2u);
        EXPECT_EQ(made->parameters[1].name, "Speed");
        EXPECT_FLOAT_EQ(made->parameters[1].defaultFloat, 1.f);
        EXPECT_EQ(made->layers[0].defaultStateIndex, 0);
        EXPECT_EQ(made->behaviourCount(), 2);
    }
    // What one file should end up playing: the lengths of its two clips and the integer its Step
    // event carries.
    struct Expect {
        const AnimatorController* controller;
        float idleLength, walkLength;
        int stepParameter;
    };
    // The last row mixes two sources. Its idle length 2 is its own, while 0.5 and 7 come from the
    // leg walker, which had already replaced the walker's 0.8 and 1.
    const std::vector<Expect> expects{{walker.get(), 1.f, 0.8f, 1},
                                      {legWalker.get(), 1.f, 0.5f, 7},
                                      {stillLegWalker.get(), 2.f, 0.5f, 7}};
    for (const auto& e : expects) {
        // States keep the order of the walker's JSON, so index 0 is Idle and index 1 is Walk in
        // all three controllers.
        const auto& states = e.controller->layers[0].states;
        ASSERT_NE(states[0].motion, nullptr);
        ASSERT_NE(states[1].motion, nullptr);
        EXPECT_FLOAT_EQ(states[0].motion->length, e.idleLength) << e.controller->displayPath();
        EXPECT_FLOAT_EQ(states[1].motion->length, e.walkLength) << e.controller->displayPath();
        EXPECT_TRUE(states[1].motion->HasEvent("Step", e.stepParameter)) << e.controller->displayPath();
        // The states play the file's own clips, never the base's.
        EXPECT_GE(states[1].motion, e.controller->clips.data());
        // With the check above, this bounds the pointer to the half-open range of the controller's
        // own clips vector. A state's motion points straight into that storage, so the vector must
        // not reallocate once the states are bound.
        EXPECT_LT(states[1].motion, e.controller->clips.data() + e.controller->clips.size());
    }
    // The replaced clip is the override's as written: its curves only, so the base's Body
    // curve is gone from the walk and the Leg is a new part to drive.
    EXPECT_EQ(legWalker->layers[0].states[1].motion->curves.size(), 1u);
    // "Body" is still a target because the inherited idle clip drives it; "Body/Leg" comes from
    // the replaced walk.
    EXPECT_EQ(legWalker->curveTargets(), (std::vector<std::string>{"Body", "Body/Leg"}));
    // The replacement idle gives only a name and a length. A clip is replaced whole and not merged
    // field by field, so the Body curve of the walker's idle does not survive.
    EXPECT_TRUE(stillLegWalker->layers[0].states[0].motion->curves.empty());
}

// Runs the leg walker on real objects. The hierarchy Unit, Body, Leg matches the curve paths
// "Body" and "Body/Leg", which are relative to the object that holds the Animator.
TEST_F(AnimatorOverrideTest, AnAnimatorPlaysTheReplacedClipsWithTheBasesBehaviours) {
    GameObject& unit = scene.CreateGameObject("Unit");
    unit.SetActive(false);  // parts first, then Awake binds them
    GameObject& body = scene.CreateGameObject("Body", &unit.transform());
    Transform& leg = scene.CreateGameObject("Leg", &body.transform()).transform();
    auto& recorder = unit.AddComponent<EventRecorder>();
    Animator& animator = unit.AddComponent<Animator>();
    animator.SetController(legWalker);
    unit.SetActive(true);

    // A zero step enters the default state and applies its curves at time 0, where idle holds Body
    // at 1.
    animator.Update(0.f);
    EXPECT_FLOAT_EQ(body.transform().localRotation(), 1.f);  // the base's idle
    animator.SetBool("Run", true);
    // This zero step takes the transition to Walk without advancing time, so the next step counts
    // from the start of the walk clip.
    animator.Update(0.f);
    animator.Update(0.125f);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("Walk"));
    // The curve runs from -20 to 20 in 0.5 s, so at 0.125 s, a quarter of the way, it gives -20 +
    // 40 * 0.25 = -10.
    EXPECT_FLOAT_EQ(leg.localRotation(), -10.f);
    // Moves the walk from 0.125 s to 0.375 s and so passes the event at 0.25 s once. The value 7
    // shows that the replacement's event fired and not the base's, which carries 1.
    animator.Update(0.25f);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"Step:7"}));
    const auto journal = TakeJournal();
    // The labels "idle" and "walk" are written only in the walker's JSON, so finding them shows
    // that the behaviours were inherited. A search is used because the journal also holds entries
    // from the other steps.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "idle.Enter"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "walk.Enter"), journal.end());
}

// Each case writes its files, loads "units/v.json" and expects exactly these problems, in order.
TEST(AnimatorOverrideLoadTest, BadOverridesAndBasesAreProblemsNamingFileAndPath) {
    // The smallest base the cases need: "walk" and "idle" can be replaced, "run" cannot. No state
    // plays "walk", which does not stop a file from replacing it.
    const std::string base = R"({"clips": [{"name": "idle"}, {"name": "walk"}],
                                 "layers": [{"states": [{"name": "Idle", "clip": "idle"}]}]})";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        // Complete problem texts. When a base fails, its own problem comes first and the file that
        // names it adds a second one pointing there, because the base is loaded while that file is
        // still being read.
        std::vector<std::string> problems;
    };
    // In the case of two files that name each other, loading v starts w, and w finds v still in
    // progress. The cycle is therefore reported against w, and v only reports that its base cannot
    // be loaded.
    const std::vector<Case> cases = {
        {"a clip the base does not have",
         {{"units/base.json", base},
          {"units/v.json", R"({"base": "units/base.json", "clips": [{"name": "walk"}, {"name": "run"}]})"}},
         {"assets/animators/units/v.json: clips[1].name: the base 'units/base.json' has no clip named 'run'"}},
        {"a clip replaced twice",
         {{"units/base.json", base},
          {"units/v.json", R"({"base": "units/base.json", "clips": [{"name": "walk"}, {"name": "walk"}]})"}},
         {"assets/animators/units/v.json: clips[1].name: a second clip named 'walk'"}},
        {"a broken replacement clip",
         {{"units/base.json", base},
          {"units/v.json", R"({"base": "units/base.json", "clips": [{"name": "walk", "length": 0}]})"}},
         {"assets/animators/units/v.json: clips[0].length: must be greater than 0"}},
        {"a missing base",
         {{"units/v.json", R"({"base": "units/none.json", "clips": []})"}},
         {"assets/animators/units/none.json: not found",
          "assets/animators/units/v.json: base: base 'units/none.json' cannot be loaded (see "
          "assets/animators/units/none.json)"}},
        {"a broken base",
         {{"units/base.json", R"({"layers": []})"}, {"units/v.json", R"({"base": "units/base.json"})"}},
         {"assets/animators/units/base.json: layers: needs at least one layer",
          "assets/animators/units/v.json: base: base 'units/base.json' cannot be loaded (see "
          "assets/animators/units/base.json)"}},
        {"a base outside the folder",
         {{"units/v.json", R"({"base": "../v.json"})"}},
         {"assets/animators/../v.json: the path must stay inside assets/animators",
          "assets/animators/units/v.json: base: base '../v.json' cannot be loaded (see assets/animators/../v.json)"}},
        {"a file that is its own base",
         {{"units/v.json", R"({"base": "units/v.json"})"}},
         {"assets/animators/units/v.json: base: 'units/v.json' leads back to this file; bases must not form a cycle"}},
        {"two files that are each other's base",
         {{"units/v.json", R"({"base": "units/w.json"})"}, {"units/w.json", R"({"base": "units/v.json"})"}},
         {"assets/animators/units/w.json: base: 'units/v.json' leads back to this file; bases must not form a cycle",
          "assets/animators/units/v.json: base: base 'units/w.json' cannot be loaded (see "
          "assets/animators/units/w.json)"}},
        {"a state machine of its own next to a base",
         {{"units/base.json", base},
          {"units/v.json", R"({"base": "units/base.json", "layers": [{"states": [{"name": "X"}]}]})"}},
         {"assets/animators/units/v.json: layers: comes from the base; a file with a base only replaces clips"}},
        {"a base that is not a path",
         {{"units/v.json", R"({"base": 3})"}},
         {"assets/animators/units/v.json: base: expected the path of an animator file"}},
        {"an empty base",
         {{"units/v.json", R"({"base": ""})"}},
         {"assets/animators/units/v.json: base: expected the path of an animator file"}},
        {"an unknown member",
         {{"units/base.json", base}, {"units/v.json", R"({"base": "units/base.json", "colour": 1})"}},
         {"assets/animators/units/v.json: colour: unknown field"}},
    };
    for (const auto& c : cases) {
        // A new folder and a new library for each case keep files and problems of one case out of
        // the next.
        test::TempFolder folder;
        std::filesystem::create_directories(folder / "units");
        for (const auto& [path, text] : c.files) test::WriteFile(folder / path, text);
        AnimatorControllerLibrary library(folder.Path());
        EXPECT_EQ(library.Load("units/v.json"), nullptr) << c.what;
        std::vector<std::string> texts;
        for (const auto& p : library.Problems()) texts.push_back(p.ToString());
        EXPECT_EQ(texts, c.problems) << c.what;
        EXPECT_EQ(library.Load("units/v.json"), nullptr) << c.what;  // reported once, stays unavailable
        // The second Load must not append anything, so the count still equals the expected list.
        EXPECT_EQ(library.Problems().size(), c.problems.size()) << c.what;
    }
}

// Parse is called directly, with no library that could resolve the path. Naming a base then gives
// one ordinary problem and a null result.
TEST(AnimatorOverrideLoadTest, ABaseNeedsALibraryToLoadFrom) {
    std::vector<AnimatorController::Problem> problems;
    // The name "test.json" appears in the problem as passed, without the "assets/animators/"
    // prefix that problems of a library load carry.
    EXPECT_EQ(AnimatorController::Parse(R"({"base": "units/walker.json"})", "test.json", problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "test.json: base: base files cannot be used here");
}

} // namespace
} // namespace fern::engine::testing
