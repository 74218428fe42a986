#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/AnimatorTestSupport.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern::engine::testing {
namespace {

// Parses under the fixed name test.json, which is why the expected texts below start with it. The
// check inside ties the two results together for every caller: as soon as one problem is reported,
// no controller may be returned, not even a partly built one. The reverse is not checked: an empty
// list says nothing about the controller.
std::vector<std::string> ProblemsOf(const std::string& json) {
    std::vector<AnimatorController::Problem> problems;
    auto controller = AnimatorController::Parse(json, "test.json", problems);
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.ToString());
    if (!problems.empty()) {
        EXPECT_EQ(controller, nullptr);
    }
    return texts;
}

/// A machine with parameters B (Bool) and F (Float), clip "c", and `states` as the layer's states.
std::string With(const std::string& states, const std::string& extraLayer = "") {
    // extraLayer is pasted in front of the "states" field, so text passed for it must end with a
    // comma. The text "defaultState": "Z", gives a layer that starts with the default state and
    // goes on with the states.
    return R"({"parameters": [{"name": "B", "type": "Bool"}, {"name": "F", "type": "Float"}],
               "clips": [{"name": "c", "length": 1}],
               "layers": [{)" + extraLayer + R"("states": )" + states + "}]}";
}

TEST(AnimatorControllerLoadTest, BadFilesReportFileFieldAndReason) {
    struct Case {
        std::string json;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"{ nope", "test.json: invalid JSON: at line 1"},
        {"{\"layers\": [],\n\"speed\": -1e400}", "test.json: invalid JSON: at line 2, column 15: number overflow parsing '-1e400'"},
        {"[1]", "test.json: expected a JSON object"},
        {R"({"layers": []})", "test.json: layers: needs at least one layer"},
        {R"({"layers": [{"states": []}]})", "test.json: layers[0].states: needs at least one state"},
        {R"({"layers": [{"states": [{"name": "A"}]}], "colour": 1})", "test.json: colour: unknown field"},
        {With(R"([{"name": "A", "transitions": [{"to": "Nope"}]}])"),
         "test.json: layers[0].states[0].transitions[0].to: no state named 'Nope' in this layer"},
        {With(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}])"),
         "test.json: layers[0].states[0].transitions[0].conditions[0].parameter: no parameter named 'X'"},
        {With(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"mode": "If", "parameter": "F"}]}]}])"),
         "test.json: layers[0].states[0].transitions[0].conditions[0].mode: If cannot test the Float parameter 'F'"},
        {With(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"mode": "Equals", "parameter": "F"}]}]}])"),
         "test.json: layers[0].states[0].transitions[0].conditions[0].mode: Equals cannot test the Float parameter 'F'"},
        {With(R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"mode": "Maybe", "parameter": "B"}]}]}])"),
         "test.json: layers[0].states[0].transitions[0].conditions[0].mode: expected one of If, IfNot, Greater, "
         "Less, Equals, NotEqual, not 'Maybe'"},
        {With(R"([{"name": "A", "transitions": [{"to": "A", "duration": -1}]}])"),
         "test.json: layers[0].states[0].transitions[0].duration: must not be negative"},
        {With(R"([{"name": "A", "behaviours": [{"type": "Nope"}]}])"),
         "test.json: layers[0].states[0].behaviours[0].type: unknown state behaviour 'Nope'"},
        {With(R"([{"name": "A", "behaviours": [{"type": "JournalBehaviour", "label": 3}]}])"),
         "test.json: layers[0].states[0].behaviours[0].label: expected a string"},
        {With(R"([{"name": "A", "behaviours": [{"type": "JournalBehaviour", "colour": 3}]}])"),
         "test.json: layers[0].states[0].behaviours[0].colour: unknown field"},
        {With(R"([{"name": "A", "behaviours": {"type": "JournalBehaviour"}}])"),
         "test.json: layers[0].states[0].behaviours: expected a list"},
        {With(R"([{"name": "A", "clip": "walk"}])"), "test.json: layers[0].states[0].clip: no clip named 'walk'"},
        {With(R"([{"name": "A", "clip": "clip:common/fall.clip.json"}])"),
         "test.json: layers[0].states[0].clip: clip files cannot be used here"},
        {With(R"([{"name": "A"}, {"name": "A"}])"), "test.json: layers[0].states[1].name: a second state named 'A'"},
        {With(R"([{"name": "A", "speedParameter": "B"}])"),
         "test.json: layers[0].states[0].speedParameter: 'B' is not a Float parameter"},
        {With(R"([{"name": "A"}])", R"("defaultState": "Z", )"),
         "test.json: layers[0].defaultState: no state named 'Z' in this layer"},
        {With(R"([{"name": "A"}])", R"("anyStateTransitions": [{"to": "A", "hasExitTime": true}], )"),
         "test.json: layers[0].anyStateTransitions[0].hasExitTime: a transition from any state cannot wait for an "
         "exit time"},
        {R"({"clips": [{"name": "c", "length": 0}], "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: clips[0].length: must be greater than 0"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 1.5, "function": "f"}]}], "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: clips[0].events[0].time: must lie within the clip (0 to its length)"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 0.5}]}], "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: clips[0].events[0].function: must name the function to call"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "Rotation", "keys": [{"time": 0.5}, {"time": 0.2}]}]}],
             "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: clips[0].curves[0].keys[1]: keys must be in time order"},
        {R"({"clips": [{"name": "c", "length": 1, "curves": [{"property": "Sprite", "keys": [{"time": 0}]}]}],
             "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: clips[0].curves[0].sprites: a sprite curve needs at least one key"},
        {R"({"parameters": [{"name": "P"}, {"name": "P"}], "layers": [{"states": [{"name": "A"}]}]})",
         "test.json: parameters[1].name: a second parameter named 'P'"},
    };
    for (const auto& c : cases) {
        auto problems = ProblemsOf(c.json);
        bool found = false;
        for (const auto& p : problems) found = found || p.rfind(c.problem, 0) == 0;
        EXPECT_TRUE(found) << "expected '" << c.problem << "' in:\n" << ::testing::PrintToString(problems);
    }
}

// The counterpart of the table above: fields that are refused there pass here because they fit.
// IfNot tests the Bool B, Less tests the Float F, speedParameter names a Float, and clip names the
// one that With declares.
TEST(AnimatorControllerLoadTest, AGoodFileHasNoProblems) {
    EXPECT_TRUE(ProblemsOf(With(R"([{"name": "A", "clip": "c", "speedParameter": "F",
        "behaviours": [{"type": "JournalBehaviour", "label": "x"}],
        "transitions": [{"to": "A", "conditions": [{"mode": "IfNot", "parameter": "B"}, {"mode": "Less", "parameter": "F", "threshold": 1}]}]}])"))
                    .empty());
}

TEST(AnimatorControllerLibraryTest, LoadsCachesAndSharesClipFiles) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "units");
    std::filesystem::create_directories(folder / "common");
    // The clip file gives no name of its own; the test later expects "fall", the file name without
    // .clip.json.
    test::WriteFile(folder / "common/fall.clip.json",
                    R"({"length": 0.5, "events": [{"time": 0.5, "function": "TriggerAnimationEvent", "intParameter": 1}]})");
    test::WriteFile(folder / "units/snappy.json",
                    R"({"layers": [{"states": [{"name": "Fall", "clip": "clip:common/fall.clip.json"}]}]})");
    // The text of this controller is well formed, but the clip file it names is not written, so
    // its failure comes from the file it depends on.
    test::WriteFile(folder / "units/broken.json", R"({"layers": [{"states": [{"name": "Fall", "clip": "clip:common/none.clip.json"}]}]})");

    AnimatorControllerLibrary library(folder.Path());
    auto snappy = library.Load("units/snappy.json");
    ASSERT_NE(snappy, nullptr);
    EXPECT_EQ(library.Load("units/snappy.json"), snappy);
    const AnimationClip* fall = snappy->layers[0].states[0].motion;
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->name, "fall");
    EXPECT_TRUE(fall->HasEvent("TriggerAnimationEvent", 1));
    // The state's motion and the clip loaded by its own path are one object, so the controller
    // refers to the clip instead of holding a copy.
    EXPECT_EQ(library.LoadClip("common/fall.clip.json").get(), fall);

    // Both loads return null and leave a problem behind; the list compared below expects these two
    // first.
    EXPECT_EQ(library.Load("units/missing.json"), nullptr);
    EXPECT_EQ(library.Load("../outside.json"), nullptr);
    EXPECT_FALSE(library.LoadAll());
    std::vector<std::string> texts;
    for (const auto& p : library.Problems()) texts.push_back(p.ToString());
    // The whole list is compared, so order and count matter. The missing clip comes before the
    // controller that asked for it, because the clip is looked up while the controller is being
    // read. The paths start with assets/animators although the files lie in a temporary folder.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "assets/animators/units/missing.json: not found",
                         "assets/animators/../outside.json: the path must stay inside assets/animators",
                         "assets/animators/common/none.clip.json: not found",
                         "assets/animators/units/broken.json: layers[0].states[0].clip: clip file "
                         "'common/none.clip.json' cannot be loaded (see assets/animators/common/none.clip.json)",
                     }));
    // Asking for one file leaves out the problem of the clip it names, which is filed under the
    // clip's own path.
    EXPECT_EQ(library.ProblemsOf("units/broken.json").size(), 1u);
}

TEST(AnimatorControllerLibraryTest, AddFromTextServesLaterLoads) {
    // The folder does not exist, so the later Load can succeed only with what AddFromText stored
    // under that path.
    AnimatorControllerLibrary library("/nonexistent");
    auto added = library.AddFromText("tests/a.json", R"({"layers": [{"states": [{"name": "S"}]}]})");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(library.Load("tests/a.json"), added);
    EXPECT_EQ(added->displayPath(), "assets/animators/tests/a.json");
}

} // namespace
} // namespace fern::engine::testing
