#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern::engine {
namespace {

// Two asset types are needed so that a reference can name an existing asset of the wrong type.
class TemplateProbeConfig : public Asset {
public:
    int value = 0;
    FERN_ASSET(TemplateProbeConfig, Asset, value)
};
class TemplateOtherConfig : public Asset {
public:
    FERN_ASSET(TemplateOtherConfig, Asset)
};
FERN_ASSET_IMPL(TemplateProbeConfig)
FERN_ASSET_IMPL(TemplateOtherConfig)

/// Holds one field of every kind a template can fill in.
class TemplatePartsProbe : public Component {
public:
    int count = 0;
    Handle<GameObject> head;
    // The probe mixes raw pointers and handles because a "#" reference has to fill both.
    Transform* arm = nullptr;
    BoxCollider2D* box = nullptr;
    // Typed as the base class, so a BoxCollider2D is accepted here while an Animator is reported
    // as no Collider2D.
    Handle<Collider2D> collider;
    std::vector<Handle<GameObject>> parts;
    Ref<TemplateProbeConfig> config;
    TemplateRef spawn;
    Color tint;
    Vector3 offset;
    FERN_COMPONENT(TemplatePartsProbe, Component, count, head, arm, box, collider, parts, config, spawn, tint, offset)

    bool headSetAtAwake = false;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default count of
    // 0.
    int countAtAwake = -1;
    void Awake() override {
        // Recorded inside Awake, since a check after Instantiate could not tell whether the
        // reference was set before or after it.
        headSetAtAwake = head != nullptr;
        countAtAwake = count;
    }
};
FERN_COMPONENT_IMPL(TemplatePartsProbe)

/// Plain values, for reading members in any order the file puts them.
class TemplateValuesProbe : public Component {
public:
    float speed = 1.f;
    bool loud = false;
    int count = 0;
    std::string label = "none";
    Vector2 size;
    FERN_COMPONENT(TemplateValuesProbe, Component, speed, loud, count, label, size)
};
FERN_COMPONENT_IMPL(TemplateValuesProbe)

class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest() {
        // The file names contain a space, and the reference "@Probe Config" has to match the name
        // including it.
        database.LoadSources({{"assets/config/Probe Config.json", R"({"type": "TemplateProbeConfig", "value": 7})"},
                              {"assets/config/Other Config.json", R"({"type": "TemplateOtherConfig"})"}});
        for (const auto& p : database.Problems()) ADD_FAILURE() << p.ToString();
        // The Snappy template refers to this controller as "animator:units/probe.json", so it must
        // exist before that template is added.
        animators.AddFromText("units/probe.json", R"({"layers": [{"states": [{"name": "Idle"}]}]})");
        TemplateLibrary::Settings settings;
        // Files are looked up in the temporary folder, yet the problem texts expected below still
        // begin with "assets/templates/".
        settings.root = folder.Path();
        // The settings take addresses of fixture members, so both must outlive the library.
        settings.database = &database;
        settings.animators = &animators;
        library = std::make_unique<TemplateLibrary>(std::move(settings));
    }

    std::vector<std::string> ProblemTexts() const {
        std::vector<std::string> texts;
        for (const auto& p : library->Problems()) texts.push_back(p.ToString());
        return texts;
    }

    test::TempFolder folder;
    AssetDatabase database;
    // The folder does not exist, so only controllers added as text can be found.
    AnimatorControllerLibrary animators{"/nonexistent-animators"};
    // Declared after the folder, database and animators: members are destroyed in reverse order,
    // so the library goes before what it points to.
    std::unique_ptr<TemplateLibrary> library;
    Engine engine;
    // Initialised from engine, which therefore has to be declared above it.
    Scene& scene = engine.Scenes().CreateScene("Test");
};

// "#" is the template's root, "#Body/Head" a part below it, and "#:BoxCollider2D" a component of
// the root. The components refer to children that come later in the text, so references cannot
// depend on the order of the keys.
constexpr const char* kSnappy = R"({
  "name": "Snappy", "tag": "Dino", "position": [1, 2], "scale": [2, 2],
  "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [5, 0]},
    {"type": "BoxCollider2D", "isTrigger": true, "size": [120, 90], "offset": [0, 45]},
    {"type": "Animator", "controller": "animator:units/probe.json"},
    {"type": "TemplatePartsProbe", "count": 3, "head": "#Body/Head", "arm": "#Body/Arm", "box": "#",
     "collider": "#:BoxCollider2D", "parts": ["#Body", "#Body/Head", null], "config": "@Probe Config",
     "spawn": "template:units/other.json", "tint": {"r": 0.5}, "offset": [1, 2, 3]}
  ],
  "children": [
    {"name": "Body", "rotation": 10, "children": [{"name": "Head", "tag": "Head"}, {"name": "Arm", "active": false}]},
    {"name": "Shadow", "components": [{"type": "TemplatePartsProbe", "enabled": false}]}
  ]
})";

TEST_F(TemplateLibraryTest, InstancesGetTheirTreeComponentsFieldsAndOwnReferences) {
    // The spawn field of Snappy names this template, and a template reference whose target is not
    // found is a problem, so it is added first.
    ASSERT_NE(library->AddFromText("units/other.json", R"({"name": "Other"})"), nullptr);
    const Template* snappy = library->AddFromText("units/snappy.json", kSnappy);
    ASSERT_NE(snappy, nullptr) << ::testing::PrintToString(ProblemTexts());
    // Comparing addresses shows that Get returns the stored template, not a copy.
    EXPECT_EQ(&library->Get("units/snappy.json"), snappy);

    // Two instances are made so that references can be checked to stay within their own tree.
    GameObject& first = scene.Instantiate(*snappy);
    GameObject& second = scene.Instantiate(*snappy);
    EXPECT_EQ(first.name, "Snappy");
    EXPECT_EQ(first.tag, "Dino");
    // The template gives two numbers for position and scale. The missing z becomes 0 for the
    // position but 1 for the scale.
    EXPECT_EQ(first.transform().localPosition(), Vector3(1.f, 2.f, 0.f));
    EXPECT_EQ(first.transform().localScale(), Vector3(2.f, 2.f, 1.f));
    ASSERT_NE(first.transform().Find("Body/Head"), nullptr);
    EXPECT_EQ(first.transform().Find("Body/Head")->gameObject().tag, "Head");
    EXPECT_FLOAT_EQ(first.transform().Find("Body")->localRotation(), 10.f);
    EXPECT_FALSE(first.transform().Find("Body/Arm")->gameObject().activeSelf());

    auto* body = first.GetComponent<Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType, Rigidbody2D::BodyType::Kinematic);
    EXPECT_EQ(body->velocity, Vector2(5.f, 0.f));
    auto* box = first.GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vector2(120.f, 90.f));
    EXPECT_EQ(box->offset, Vector2(0.f, 45.f));
    EXPECT_TRUE(first.GetComponent<Animator>()->hasController());

    auto* probe = first.GetComponent<TemplatePartsProbe>();
    EXPECT_EQ(probe->countAtAwake, 3);  // fields are in place before Awake
    EXPECT_TRUE(probe->headSetAtAwake);
    EXPECT_EQ(probe->head.Get(), &first.transform().Find("Body/Head")->gameObject());
    EXPECT_EQ(probe->arm, first.transform().Find("Body/Arm"));
    // A bare "#" in a component field picks the root's component of the field's type, here the
    // same box as "#:BoxCollider2D".
    EXPECT_EQ(probe->box, box);
    EXPECT_EQ(probe->collider.Get(), box);
    // The null entry keeps its place in the list, so there are three parts and the last one is
    // empty.
    ASSERT_EQ(probe->parts.size(), 3u);
    EXPECT_EQ(probe->parts[0].Get(), &first.transform().Find("Body")->gameObject());
    EXPECT_EQ(probe->parts[2].Get(), nullptr);
    ASSERT_NE(probe->config, nullptr);
    EXPECT_EQ(probe->config->value, 7);
    // The "template:" prefix is removed and only the path is stored.
    EXPECT_EQ(probe->spawn.path, "units/other.json");
    EXPECT_FLOAT_EQ(probe->tint.r, 0.5f);
    // The template sets only r, so g keeps the 1 of a default Color.
    EXPECT_FLOAT_EQ(probe->tint.g, 1.f);
    EXPECT_EQ(probe->offset, Vector3(1.f, 2.f, 3.f));

    auto* secondProbe = second.GetComponent<TemplatePartsProbe>();
    EXPECT_EQ(secondProbe->head.Get(), &second.transform().Find("Body/Head")->gameObject());
    // The handle was resolved for each instance; one shared through the template would be equal in
    // both.
    EXPECT_NE(secondProbe->head, probe->head);

    auto* shadowProbe = first.transform().Find("Shadow")->gameObject().GetComponent<TemplatePartsProbe>();
    EXPECT_FALSE(shadowProbe->enabled());
}

TEST_F(TemplateLibraryTest, ComponentMembersAreReadInWhateverOrderTheFileHasThem) {
    struct Case {
        const char* members;
        float speed;
        bool loud;
        int count;
        const char* label;
        Vector2 size;
    };
    const std::vector<Case> cases = {
        {R"("speed": 2.5, "loud": true, "count": 4, "label": "a", "size": [1, 2])", 2.5f, true, 4, "a", {1.f, 2.f}},
        {R"("size": [3, 4], "label": "b", "count": 5, "loud": true, "speed": 0.5)", 0.5f, true, 5, "b", {3.f, 4.f}},
        {R"("count": 6, "speed": 3, "size": [5, 6])", 3.f, false, 6, "none", {5.f, 6.f}},
        {R"("label": "c", "loud": false)", 1.f, false, 0, "c", {0.f, 0.f}},
        {R"("loud": true)", 1.f, true, 0, "none", {0.f, 0.f}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string path = "values" + std::to_string(i) + ".json";
        std::string text = std::string(R"({"components": [{"type": "TemplateValuesProbe", )") + c.members + "}]}";
        const Template* made = library->AddFromText(path, text);
        ASSERT_NE(made, nullptr) << text << ::testing::PrintToString(ProblemTexts());
        // Twice: every instantiation reads the members afresh.
        for (int pass = 0; pass < 2; ++pass) {
            auto* probe = scene.Instantiate(*made).GetComponent<TemplateValuesProbe>();
            ASSERT_NE(probe, nullptr);
            EXPECT_EQ(probe->speed, c.speed) << text;
            EXPECT_EQ(probe->loud, c.loud) << text;
            EXPECT_EQ(probe->count, c.count) << text;
            EXPECT_EQ(probe->label, c.label) << text;
            EXPECT_EQ(probe->size, c.size) << text;
        }
    }
}

TEST_F(TemplateLibraryTest, NestedTemplatesAreInstancesWithOverridesAndReachableParts) {
    // Written to the folder and not added as text, so the library has to load it by itself when
    // unit.json names it.
    test::WriteFile(folder / "spark.json", R"({"name": "Spark", "position": [5, 5],
        "children": [{"name": "Glow", "components": [{"type": "BoxCollider2D"}]}]})");
    const Template* unit = library->AddFromText("unit.json", R"({
      "components": [{"type": "TemplatePartsProbe", "head": "#Fx/Glow", "collider": "#Fx/Glow:BoxCollider2D"}],
      "children": [{"name": "Fx", "template": "spark.json", "position": [1, 0],
                    "children": [{"name": "Extra"}]}, {"template": "spark.json"}]})");
    ASSERT_NE(unit, nullptr) << ::testing::PrintToString(ProblemTexts());
    // The text has no name, so the file name without its extension is used.
    EXPECT_EQ(unit->name, "unit");
    GameObject& go = scene.Instantiate(*unit);
    Transform* fx = go.transform().Find("Fx");
    ASSERT_NE(fx, nullptr);
    // The child's own position [1, 0] replaces the [5, 5] of the nested template.
    EXPECT_EQ(fx->localPosition(), Vector3(1.f, 0.f, 0.f));
    EXPECT_NE(fx->Find("Glow"), nullptr);
    // Children given beside "template" are added to those of the nested template, so Fx has both
    // Glow and Extra.
    EXPECT_NE(fx->Find("Extra"), nullptr);
    // The second child overrides nothing and keeps the name and position written in spark.json.
    Transform* spark = go.transform().Find("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->localPosition(), Vector3(5.f, 5.f, 0.f));
    auto* probe = go.GetComponent<TemplatePartsProbe>();
    // The reference reaches into the nested template through the overriding name: "#Fx/Glow", not
    // "#Spark/Glow".
    EXPECT_EQ(probe->head.Get(), &fx->Find("Glow")->gameObject());
    EXPECT_EQ(probe->collider.Get(), fx->Find("Glow")->gameObject().GetComponent<BoxCollider2D>());

    // A file whose root is another template: a variant.
    const Template* variant = library->AddFromText("variant.json", R"({"template": "spark.json", "tag": "Gold",
        "components": [{"type": "Rigidbody2D"}]})");
    ASSERT_NE(variant, nullptr);
    // A variant inherits the name of its base, so the fallback to the file name is not used.
    EXPECT_EQ(variant->name, "Spark");
    GameObject& gold = scene.Instantiate(*variant);
    EXPECT_EQ(gold.tag, "Gold");
    EXPECT_NE(gold.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_NE(gold.transform().Find("Glow"), nullptr);
}

TEST_F(TemplateLibraryTest, BadTemplatesReportFileFieldAndReason) {
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"{", "invalid JSON: at line 1"},
        {R"({"scale": [1e400, 1]})", "invalid JSON: at line 1, column 16: number overflow parsing '1e400'"},
        {"[]", "expected a JSON object"},
        {R"({"colour": 1})", "colour: unknown field"},
        {R"({"position": [1, "2"]})", "position[1]: expected a number"},
        {R"({"scale": 2})", "scale: expected [x, y] or [x, y, z]"},
        {R"({"children": [{"name": 3}]})", "children[0].name: expected a string"},
        {R"({"components": [{"type": "Nope"}]})", "components[0].type: unknown component type 'Nope'"},
        {R"({"components": [{"size": [1, 1]}]})", "components[0].type: a component needs a \"type\""},
        {R"({"components": [{"type": "Collider2D"}]})", "components[0].type: 'Collider2D' is abstract and cannot be created"},
        {R"({"components": [{"type": "BoxCollider2D", "sise": [1, 1]}]})", "components[0].sise: unknown field"},
        {R"({"components": [{"type": "BoxCollider2D", "size": [1]}]})", "components[0].size: expected [x, y]"},
        {R"({"components": [{"type": "BoxCollider2D", "isTrigger": "yes"}]})", "components[0].isTrigger: expected true or false"},
        {R"({"children": [{"name": "X", "components": [{"type": "BoxCollider2D", "enabled": 1}]}]})",
         "children[0].components[0].enabled: expected true or false"},
        {R"({"components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]})",
         "components[0].bodyType: expected one of Dynamic, Kinematic, Static, not 'Floaty'"},
        {R"({"components": [{"type": "TemplatePartsProbe", "head": "#Nope"}]})",
         "components[0].head: no part 'Nope' in this template"},
        {R"({"components": [{"type": "TemplatePartsProbe", "parts": ["#Body/Nope"]}], "children": [{"name": "Body"}]})",
         "components[0].parts[0]: no part 'Body/Nope' in this template"},
        {R"({"components": [{"type": "TemplatePartsProbe", "head": "Body"}]})",
         "components[0].head: expected \"#path\" (a part of this template), \"#path:Type\" or null"},
        {R"({"components": [{"type": "TemplatePartsProbe", "head": "#:Animator"}]})",
         "components[0].head: the template's root has no Animator"},
        {R"({"components": [{"type": "TemplatePartsProbe", "box": "#"}]})", "components[0].box: '#' is no BoxCollider2D"},
        {R"({"components": [{"type": "Animator"}, {"type": "TemplatePartsProbe", "collider": "#:Animator"}]})",
         "components[1].collider: '#:Animator' is no Collider2D"},
        {R"({"components": [{"type": "TemplatePartsProbe", "collider": "#:Sprocket"}]})",
         "components[0].collider: unknown component type 'Sprocket'"},
        {R"({"components": [{"type": "TemplatePartsProbe", "config": "@Missing"}]})",
         "components[0].config: reference to missing asset 'Missing'"},
        {R"({"components": [{"type": "TemplatePartsProbe", "config": "@Other Config"}]})",
         "components[0].config: expected a TemplateProbeConfig, but 'Other Config' is a TemplateOtherConfig"},
        {R"({"components": [{"type": "TemplatePartsProbe", "spawn": "template:units/none.json"}]})",
         "components[0].spawn: template 'units/none.json' not found"},
        {R"({"components": [{"type": "TemplatePartsProbe", "spawn": "sprite:x.svg"}]})",
         "components[0].spawn: expected \"template:<path>\", not 'sprite:x.svg'"},
        {R"({"components": [{"type": "TemplatePartsProbe", "tint": {"r": "red"}}]})", "components[0].tint.r: expected a number"},
        {R"({"components": [{"type": "TemplateValuesProbe", "speed": "fast"}]})", "components[0].speed: expected a number"},
        {R"({"components": [{"type": "TemplateValuesProbe", "size": [1, 2], "loud": 1}]})",
         "components[0].loud: expected true or false"},
        {R"({"components": [{"type": "TemplateValuesProbe", "count": 1, "speed": 2, "lable": "x"}]})",
         "components[0].lable: unknown field"},
        {R"({"components": [{"type": "Animator", "controller": "animator:none.json"}]})",
         "components[0].controller: animator 'none.json' cannot be loaded (see assets/animators/none.json)"},
        {R"({"children": [{"name": "X", "template": "none.json"}]})",
         "children[0].template: template 'none.json' has problems (see assets/templates/none.json)"},
        {R"({"children": [{"name": "X", "template": "../up.json"}]})",
         "children[0].template: the path must stay inside assets/templates"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string path = "bad/" + std::to_string(i) + ".json";
        EXPECT_EQ(library->AddFromText(path, cases[i].text), nullptr) << cases[i].text;
        std::string expected = "assets/templates/" + path + ": " + cases[i].problem;
        bool found = false;
        for (const auto& p : ProblemTexts()) found = found || p.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << "expected '" << expected << "' in:\n" << ::testing::PrintToString(ProblemTexts());
    }
    // The files that were named get their own problems.
    auto texts = ProblemTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "assets/templates/none.json: not found"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "assets/animators/none.json: not found"), texts.end());
}

TEST_F(TemplateLibraryTest, ATemplateWithProblemsCannotBeUsed) {
    // TryGet returns null for a template that cannot be used, while Get below throws for the same
    // path.
    EXPECT_EQ(library->TryGet("missing.json"), nullptr);
    try {
        library->Get("missing.json");
        // Reached only if Get did not throw.
        FAIL() << "expected a GameError";
    } catch (const GameError& e) {
        // The exception carries the recorded problem, so the reason is visible without reading the
        // list. It appears once, although the file was asked for twice.
        EXPECT_STREQ(e.what(), "template 'missing.json' cannot be used: assets/templates/missing.json: not found");
    }
    EXPECT_EQ(library->TryGet("/etc/passwd"), nullptr);
    // The double slash comes from putting the absolute path behind "assets/templates/". The newest
    // problem is at the end of the list.
    EXPECT_EQ(ProblemTexts().back(), "assets/templates//etc/passwd: the path must stay inside assets/templates");
}

TEST_F(TemplateLibraryTest, TemplatesThatContainThemselvesAreRejected) {
    // The subfolder is made before the files are written into it.
    std::filesystem::create_directories(folder / "loop");
    test::WriteFile(folder / "loop/a.json", R"({"children": [{"template": "loop/b.json"}]})");
    test::WriteFile(folder / "loop/b.json", R"({"children": [{"template": "loop/a.json"}]})");
    // Loading a.json needs b.json, which names a.json again while that one is still being loaded.
    EXPECT_EQ(library->TryGet("loop/a.json"), nullptr);
    auto texts = ProblemTexts();
    // The problem belongs to b.json, since its child closes the circle, even though a.json was the
    // one asked for.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "assets/templates/loop/b.json: children[0].template: template 'loop/a.json' contains itself"),
              texts.end());
}

TEST_F(TemplateLibraryTest, LoadAllChecksEveryFileUnderTheFolder) {
    std::filesystem::create_directories(folder / "units");
    test::WriteFile(folder / "units/good.json", R"({"components": [{"type": "BoxCollider2D"}]})");
    test::WriteFile(folder / "units/bad.json", R"({"components": [{"type": "BoxCollider2D", "size": "big"}]})");
    // No problem may come from this file, although its text is not JSON: LoadAll has to pass over
    // it.
    test::WriteFile(folder / "units/notes.txt", "not a template");
    EXPECT_FALSE(library->LoadAll());
    // Comparing the whole list also shows that good.json and the text file added nothing to it.
    EXPECT_EQ(ProblemTexts(), (std::vector<std::string>{"assets/templates/units/bad.json: components[0].size: expected [x, y]"}));
    // One bad file makes LoadAll return false, but the good ones stay usable.
    EXPECT_NE(library->TryGet("units/good.json"), nullptr);
}

} // namespace
} // namespace fern::engine
