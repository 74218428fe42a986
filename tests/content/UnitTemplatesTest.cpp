// The authored unit templates: every unit config's template must load through the real template
// library, build the body its kind plays with (unit component, trigger collider, clip event
// relay, a state machine whose clips find the parts they move) and draw only pictures that exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "battle/CageController.h"
#include "battle/CharacterAnimationEvents.h"
#include "battle/DinoArmorController.h"
#include "battle/DinoItemController.h"
#include "battle/EggController.h"
#include "battle/GateController.h"
#include "battle/ShootingController.h"
#include "battle/UnitController.h"
#include "battle/behaviours/ChargerUnitController.h"
#include "battle/behaviours/HealerUnitController.h"
#include "battle_ui/HealthBarController.h"
#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/UnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {
namespace {

/// What a unit plays as, read from its config the way the battle reads it.
enum class Kind { Walker, Healer, Charger, Gate, Cage, Egg };

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Walker: return "walker";
    case Kind::Healer: return "healer";
    case Kind::Charger: return "charger";
    case Kind::Gate: return "gate";
    case Kind::Cage: return "cage";
    case Kind::Egg: return "egg";
    }
    return "?";
}

/// A template to check and the kind its body must play as.
struct Case {
    std::string label;  // config (and field) it comes from
    engine::TemplateRef ref;
    Kind kind;
    bool isRanged = false;
    bool isDino = false;
};

class UnitTemplatesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        assets = std::make_unique<GameAssets>(GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot()));
    }
    static void TearDownTestSuite() { assets.reset(); }

    /// Every unit config except the hero (whose template is checked with the hero), and the
    /// skin previews the dino configs name.
    static std::vector<Case> Cases() {
        std::set<const UnitConfig*> cages;
        for (const auto& dino : assets->database->All<DinoUnitConfig>())
            if (dino->cageBuilding) cages.insert(dino->cageBuilding.get());
        std::vector<Case> cases;
        for (const auto& config : assets->database->All<UnitConfig>()) {
            if (std::dynamic_pointer_cast<HeroUnitConfig>(config)) continue;
            Kind kind = Kind::Walker;
            if (std::dynamic_pointer_cast<BuildingConfig>(config)) {
                // Gates and cages block the way; the egg does not.
                kind = cages.count(config.get()) ? Kind::Cage : config->movement.isObstacle ? Kind::Gate : Kind::Egg;
            } else if (std::dynamic_pointer_cast<NeanderHealerUnitConfig>(config) ||
                       std::dynamic_pointer_cast<DinoHealerUnitConfig>(config)) {
                kind = Kind::Healer;
            } else if (config->attack.range <= 0 && !config->attack.isPacifist) {
                // No reach: it fights by running into its enemies.
                kind = Kind::Charger;
            }
            auto dino = std::dynamic_pointer_cast<DinoUnitConfig>(config);
            cases.push_back({config->name, config->template_, kind, config->attack.isRanged, dino != nullptr});
            if (dino && !dino->skinPreview.IsEmpty())
                cases.push_back({config->name + " skinPreview", dino->skinPreview, kind, config->attack.isRanged, true});
        }
        return cases;
    }

    static std::unique_ptr<GameAssets> assets;
    test::CameraScene world;
};

std::unique_ptr<GameAssets> UnitTemplatesTest::assets;

void ExpectBodyOfKind(engine::GameObject& unit, const Case& c) {
    const std::string& label = c.label;
    switch (c.kind) {
    case Kind::Walker:
        EXPECT_NE(unit.GetComponent<UnitController>(), nullptr) << label;
        EXPECT_EQ(unit.GetComponent<HealerUnitController>(), nullptr) << label;
        EXPECT_EQ(unit.GetComponent<ChargerUnitController>(), nullptr) << label;
        EXPECT_EQ(unit.GetComponent<GateController>(), nullptr) << label;
        break;
    case Kind::Healer: EXPECT_NE(unit.GetComponent<HealerUnitController>(), nullptr) << label; break;
    case Kind::Charger: EXPECT_NE(unit.GetComponent<ChargerUnitController>(), nullptr) << label; break;
    case Kind::Egg: EXPECT_NE(unit.GetComponent<EggController>(), nullptr) << label; break;
    case Kind::Gate:
    case Kind::Cage: {
        auto* gate = unit.GetComponent<GateController>();
        ASSERT_NE(gate, nullptr) << label;
        auto* cage = dynamic_cast<CageController*>(gate);
        EXPECT_EQ(cage != nullptr, c.kind == Kind::Cage) << label;
        if (cage) {
            EXPECT_FALSE(cage->dinoLocators.empty()) << label;
            for (auto* locator : cage->dinoLocators) EXPECT_NE(locator, nullptr) << label;
        }
        // Standing parts and rubble: one set shows at a time, the rubble only after the fall.
        EXPECT_FALSE(gate->inOrder.empty()) << label;
        EXPECT_FALSE(gate->destroyed.empty()) << label;
        for (auto* part : gate->destroyed) {
            ASSERT_NE(part, nullptr) << label;
            EXPECT_FALSE(part->activeSelf()) << label << ": rubble " << part->name << " shows before the fall";
        }
        if (gate->damageStateFx) { EXPECT_FALSE(gate->damageStateFx->activeSelf()) << label; }
        break;
    }
    }
}

TEST_F(UnitTemplatesTest, EveryUnitTemplateBuildsTheBodyItsKindPlaysWith) {
    ASSERT_TRUE(assets->problems.empty()) << assets->problems.front();
    engine::SpriteCache sprites(nullptr, engine::SpriteCache::DefaultRoot());
    std::vector<Case> cases = Cases();
    ASSERT_GE(cases.size(), 30u);  // 6 dinos and their skins, 13 Neanders, 3 gates, 5 cages, the egg
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " (" + KindName(c.kind) + ", " + c.ref.path + ")");
        ASSERT_FALSE(c.ref.IsEmpty());
        const engine::Template* recipe = assets->templates->TryGet(c.ref.path);
        ASSERT_NE(recipe, nullptr);
        engine::GameObject& unit = world.scene.Instantiate(*recipe);
        ExpectBodyOfKind(unit, c);

        auto* box = unit.GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_GT(box->size.x, 0.f);
        EXPECT_GT(box->size.y, 0.f);
        // Units stand on their position: the spawn height rule scales by the box's height.
        EXPECT_NEAR(box->offset.y - box->size.y / 2, 0.f, 1.f);
        EXPECT_NE(unit.GetComponent<CharacterAnimationEvents>(), nullptr);
        if (auto* controller = unit.GetComponent<UnitController>()) { EXPECT_NE(controller->shadow, nullptr); }
        EXPECT_NE(unit.GetComponentInChildren<HealthBarController>(true), nullptr);

        auto* animator = unit.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        const engine::AnimatorController* machine = animator->runtimeController();
        ASSERT_NE(machine, nullptr) << "animator " << animator->controller.path << " did not load";
        // Every part a clip moves is there, so no clip plays into the void.
        for (const std::string& part : machine->curveTargets())
            EXPECT_NE(unit.transform().Find(part), nullptr) << machine->displayPath() << " moves missing part " << part;

        if (c.isRanged) {
            auto* shooter = unit.GetComponentInChildren<ShootingController>(true);
            ASSERT_NE(shooter, nullptr);
            EXPECT_NE(shooter->shotOrigin, nullptr);
            EXPECT_FALSE(shooter->projectileTemplate.IsEmpty());
        }
        if (c.isDino) {
            // Ten levels show up to nine armor pieces; an item shows one look per rarity.
            auto* armor = unit.GetComponent<DinoArmorController>();
            ASSERT_NE(armor, nullptr);
            EXPECT_EQ(armor->items.size(), 9u);
            DinoItemController* item = nullptr;
            for (auto* candidate : unit.GetComponentsInChildren<DinoItemController>(true))
                if (!dynamic_cast<DinoArmorController*>(candidate)) item = candidate;
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->items.size(), 3u);
            for (auto* piece : armor->items) ASSERT_TRUE(piece && !piece->activeSelf());
            for (auto* piece : item->items) ASSERT_TRUE(piece && !piece->activeSelf());
        }

        // The drawn parts (the health bar over them is the HUD's and draws with the effects).
        std::vector<engine::SpriteRenderer*> renderers;
        for (const char* part : {"Shadow", "LegBack", "LegFront", "Body", "Body/Head", "Body/Arm", "Body/Arm/Weapon"})
            if (engine::Transform* found = unit.transform().Find(part))
                for (auto* renderer : found->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
                    if (std::find(renderers.begin(), renderers.end(), renderer) == renderers.end()) renderers.push_back(renderer);
        EXPECT_GE(renderers.size(), 2u);
        for (engine::SpriteRenderer* renderer : renderers) {
            EXPECT_EQ(renderer->sortingLayerName, "Units") << renderer->gameObject().name;
            ASSERT_FALSE(renderer->sprite.path.empty()) << renderer->gameObject().name;
            EXPECT_FALSE(sprites.Get(renderer->sprite.path).isPlaceholder()) << renderer->sprite.path;
        }
        // Clips swap sprites too (the egg's cracks): those pictures must exist as well.
        for (const auto& clip : machine->clips)
            for (const auto& curve : clip.curves)
                for (const auto& key : curve.sprites)
                    EXPECT_FALSE(sprites.Get(key.sprite.path).isPlaceholder()) << key.sprite.path;
        engine::Object::Destroy(unit);
    }
}

// Icons and card pictures of units, shots, spells and rewards, wherever a config names one.
TEST_F(UnitTemplatesTest, EveryUnitPictureAndCardTheConfigsNameExists) {
    engine::SpriteCache sprites(nullptr, engine::SpriteCache::DefaultRoot());
    const std::regex named("\"sprite:((units|cards)/[^\"]+)\"");
    std::set<std::string> checked;
    const auto root = engine::AssetDatabase::DefaultAssetsRoot() / "config";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
            const std::string path = (*it)[1].str();
            if (!checked.insert(path).second) continue;
            EXPECT_FALSE(sprites.Get(path).isPlaceholder()) << entry.path().filename().string() << " names " << path;
        }
    }
    EXPECT_GE(checked.size(), 60u);
}

/// Steps the state machine the way the frame loop does, in steps of 1/60 s.
void Play(engine::Animator& animator, float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) animator.Update(1.f / 60.f);
}

engine::SpriteRenderer& PartRenderer(engine::GameObject& unit, const char* path) {
    engine::Transform* part = unit.transform().Find(path);
    if (!part) throw std::runtime_error(std::string("no part ") + path);
    auto* renderer = part->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer) throw std::runtime_error(std::string("no sprite renderer on ") + path);
    return *renderer;
}

// The clips move the drawn parts: a walker swings its legs, and its death tips the body over
// backwards (away from where it looks: dinos look right, Neanders left) and fades it while the
// colour that code tints stays untouched.
TEST_F(UnitTemplatesTest, ClipsMoveAndFadeTheParts) {
    const std::vector<std::pair<const char*, float>> units{{"units/dinos/snappy.json", 1.f},
                                                           {"units/neanders/club-neander.json", -1.f}};
    for (const auto& [path, facing] : units) {
        SCOPED_TRACE(path);
        engine::GameObject& unit = world.scene.Instantiate(assets->templates->Get(path));
        auto& animator = *unit.GetComponent<engine::Animator>();
        engine::Transform& legFront = *unit.transform().Find("LegFront");
        engine::Transform& head = *unit.transform().Find("Body/Head");
        engine::SpriteRenderer& bodySprite = PartRenderer(unit, "Body");

        animator.Play("Walk", 0, 0.f);
        animator.Update(0.f);
        float swingA = legFront.localRotation();
        Play(animator, 0.3f);  // half a step later the leg swings the other way
        EXPECT_GT(std::abs(swingA - legFront.localRotation()), 20.f);

        animator.Play("Idle", 0, 0.f);
        animator.Update(0.f);
        const float headBefore = head.position().x;
        animator.Play("Die", 0, 0.f);
        Play(animator, 0.78f);
        EXPECT_LT((head.position().x - headBefore) * facing, -10.f) << "the body tips over backwards";
        EXPECT_LT(bodySprite.GetAnimatedAlpha(), 0.9f);
        EXPECT_FLOAT_EQ(bodySprite.color.a, 1.f);
        EXPECT_LT(PartRenderer(unit, "Body/Head").GetAnimatedAlpha(), 0.9f);
    }
}

// A charger has no walk to break off: from its start it runs in the charge state, whose behaviour
// moves it; a gate wobbles when a blow staggers it and leaves its rubble when it falls.
TEST_F(UnitTemplatesTest, TheChargerChargesFromItsStartAndAGateKeepsItsRubble) {
    engine::GameObject& rammy = world.scene.Instantiate(assets->templates->Get("units/dinos/rammy.json"));
    auto& charger = *rammy.GetComponent<engine::Animator>();
    charger.SetTrigger("Start");
    Play(charger, 0.1f);
    EXPECT_TRUE(charger.GetCurrentStateInfo(0).IsName("Charge"));

    engine::GameObject& gate = world.scene.Instantiate(assets->templates->Get("units/buildings/palisade-gate.json"));
    auto& building = *gate.GetComponent<engine::Animator>();
    building.SetTrigger("Stagger");
    Play(building, 0.05f);
    EXPECT_NE(gate.transform().Find("Body")->localRotation(), 0.f);
    building.SetTrigger("Die");
    Play(building, 2.f);  // long after the fall: no "Died" event ends the building
    EXPECT_TRUE(building.GetCurrentStateInfo(0).IsName("Collapsed"));
    EXPECT_FLOAT_EQ(gate.transform().Find("Rubble")->localScale().y, 1.f);
}

// The Neanders' walker (it looks the other way), the four-legged walker and the flyer move their
// parts differently but must behave exactly like the walker they are made from: they load as
// files with that base, and keep its states and the length, looping and events of every clip
// (unit behaviours wait for those events), changing only curves.
TEST_F(UnitTemplatesTest, ClipVariantsKeepTheStateMachineTheyAreMadeFrom) {
    engine::AnimatorControllerLibrary animators(engine::AssetDatabase::DefaultAssetsRoot() / "animators");
    auto read = [](const char* name) {
        std::ifstream file(engine::AssetDatabase::DefaultAssetsRoot() / "animators" / name);
        return nlohmann::json::parse(file, nullptr, false);
    };
    auto timing = [](const engine::AnimationClip* clip) {
        if (!clip) return std::string("no clip");
        std::string text = std::to_string(clip->length) + (clip->loop ? " loop" : "");
        for (const auto& e : clip->events)
            text += ' ' + std::to_string(e.time) + ":" + e.function + ":" + std::to_string(e.intParameter);
        return text;
    };
    const std::vector<std::pair<const char*, const char*>> variants{
        {"units/neander-walker.json", "units/walker.json"}, {"units/quadruped.json", "units/walker.json"},
        {"units/flyer.json", "units/walker.json"}, {"units/neander-healer.json", "units/healer.json"}};
    for (const auto& [variant, original] : variants) {
        EXPECT_EQ(read(variant).value("base", ""), original) << variant << " is not made from " << original;
        auto made = animators.Load(variant);
        auto from = animators.Load(original);
        ASSERT_NE(made, nullptr) << variant;
        ASSERT_NE(from, nullptr) << original;
        ASSERT_EQ(made->layers.size(), from->layers.size()) << variant;
        for (std::size_t l = 0; l < made->layers.size(); ++l) {
            ASSERT_EQ(made->layers[l].states.size(), from->layers[l].states.size()) << variant;
            for (std::size_t s = 0; s < made->layers[l].states.size(); ++s) {
                const auto& state = made->layers[l].states[s];
                const auto& source = from->layers[l].states[s];
                EXPECT_EQ(state.name, source.name) << variant;
                EXPECT_EQ(timing(state.motion), timing(source.motion)) << variant << " " << state.name;
            }
        }
    }
    for (const auto& p : animators.Problems()) ADD_FAILURE() << p.ToString();
}

// The egg shows its damage: each damage trigger the egg sets shows its own picture, and a heavy
// hit may skip the states between.
TEST_F(UnitTemplatesTest, TheEggShowsTheCrackOfItsDamageState) {
    engine::GameObject& egg = world.scene.Instantiate(assets->templates->Get("units/buildings/egg.json"));
    auto& animator = *egg.GetComponent<engine::Animator>();
    engine::SpriteRenderer& body = PartRenderer(egg, "Body");
    Play(animator, 0.1f);
    const std::string intact = body.sprite.path;
    const std::vector<std::pair<const char*, const char*>> steps{
        {"Dmg_3", "body-cracked-3.svg"}, {"Destroy", "body-broken.svg"}};
    std::set<std::string> seen{intact};
    for (const auto& [trigger, picture] : steps) {
        animator.SetTrigger(trigger);
        Play(animator, 0.5f);
        EXPECT_NE(body.sprite.path.find(picture), std::string::npos) << trigger << " shows " << body.sprite.path;
        EXPECT_TRUE(seen.insert(body.sprite.path).second) << trigger;
    }
    animator.Rebind();  // a new level: the egg is whole again
    Play(animator, 0.1f);
    EXPECT_EQ(body.sprite.path, intact);
}

// Not a check: with FERN_UNIT_PREVIEW_DIR set, draws every unit template in its poses with the
// headless software renderer, one PNG per template, for looking at the art.
TEST_F(UnitTemplatesTest, PreviewPictures) {
    const char* folder = std::getenv("FERN_UNIT_PREVIEW_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_UNIT_PREVIEW_DIR to draw the unit previews";
    engine::DisplayOptions options;
    options.window.width = 960;
    options.window.height = 300;
    options.renderer.spriteRoot = engine::SpriteCache::DefaultRoot();
    auto display = engine::Display::Open(world.engine, options);
    world.camera.orthographicSize = 150.f;
    world.camera.backgroundColor = {0.72f, 0.84f, 0.66f, 1.f};
    world.camera.transform().SetPosition({0.f, 130.f, -10.f});
    engine::LogCapture quiet;
    const std::vector<std::pair<const char*, float>> poses{
        {"Idle", 0.f}, {"Walk", 0.f}, {"Walk", 0.5f}, {"Attack", 0.4f}, {"Attack", 0.7f}, {"Die", 0.8f}};
    for (const Case& c : Cases()) {
        std::vector<engine::GameObject*> shown;
        for (std::size_t i = 0; i < poses.size(); ++i) {
            engine::GameObject& unit = world.scene.Instantiate(*assets->templates->TryGet(c.ref.path));
            unit.transform().SetPosition({-400.f + 160.f * static_cast<float>(i), 0.f, 0.f});
            auto& animator = *unit.GetComponent<engine::Animator>();
            if (animator.runtimeController()->layers[0].FindState(poses[i].first) >= 0)
                animator.Play(poses[i].first, 0, poses[i].second);
            animator.Update(0.f);
            shown.push_back(&unit);
        }
        std::string name = std::filesystem::path(c.ref.path).stem().string();
        display->renderSystem().RequestScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
        EXPECT_TRUE(display->renderSystem().DrawFrame());
        for (auto* unit : shown) engine::Object::Destroy(unit);
        world.engine.Step(1.f / 60.f);
    }
    engine::Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fern
