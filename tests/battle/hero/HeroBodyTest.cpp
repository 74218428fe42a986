// The hero's two bodies, the authored template and the code-built default, must both play the
// hero state machine: every part its clips move exists, every parameter the hero code sets is
// declared, and the pieces the hero code looks for (shield, sling, shadow, the "Hero" tag that
// pickups test) are in place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "app/GameAssets.h"
#include "battle/BattleTemplates.h"
#include "battle/CharacterAnimationEvents.h"
#include "battle/HeroController.h"
#include "battle/ObjectTags.h"
#include "battle/ShootingController.h"
#include "battle/effects/ShieldFX.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Display.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"

namespace fern {
namespace {

/// Everything the hero and its behaviours set on the state machine, and the unit triggers
/// every unit receives.
constexpr const char* kParameters[] = {"Run",      "Backwards", "HasMeleeTarget", "HasRangedTarget",
                                       "AttackCooldown", "CastSpell", "Crit", "Dash", "SleepEnd",
                                       "Start",    "Stop",      "Die",            "Stagger", "Flee"};
/// The states the hero's rules depend on.
constexpr const char* kStates[] = {"Idle", "Run", "Run Backwards", "Melee", "Ranged", "Power Hit",
                                   "Dash", "Cast", "Die", "Sleep", "Wake Up"};

// Applies the checks both bodies share. A failed ASSERT leaves just this function, so the calling
// test goes on; the trace label tells which body failed.
void ExpectHeroBody(engine::GameObject& hero, const std::string& label) {
    SCOPED_TRACE(label);
    auto* controller = hero.GetComponent<HeroController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(hero.tag, ObjectTags::Hero) << "pickups are collected by this tag";
    auto* box = hero.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // The box's bottom edge is its centre minus half its height: a box 100 high with offset.y 50
    // gives 0. The tolerance is 1 unit.
    EXPECT_NEAR(box->offset.y - box->size.y / 2, 0.f, 1.f) << "stands on its position";
    EXPECT_NE(hero.GetComponent<CharacterAnimationEvents>(), nullptr);

    ASSERT_NE(controller->shieldFx, nullptr);
    EXPECT_NE(controller->Shield(), nullptr);
    EXPECT_FALSE(controller->HasShield()) << "the shield is down until cast";
    auto* sling = hero.GetComponentInChildren<ShootingController>(true);
    ASSERT_NE(sling, nullptr);
    EXPECT_FALSE(sling->projectileTemplate.IsEmpty());
    EXPECT_NE(sling->shotOrigin, nullptr);

    auto* animator = hero.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorController* machine = animator->runtimeController();
    ASSERT_NE(machine, nullptr) << "the hero state machine did not load";
    // The clips name parts by path from the hero's root, so renaming or reparenting an animated
    // child in either body fails here.
    for (const std::string& part : machine->curveTargets())
        EXPECT_NE(hero.transform().Find(part), nullptr) << "a clip moves the missing part " << part;
    for (const char* parameter : kParameters) EXPECT_GE(machine->FindParameter(parameter), 0) << parameter;
    for (const char* state : kStates) EXPECT_TRUE(animator->HasState(0, state)) << state;
}

TEST(HeroBodyTest, TheAuthoredTemplateAndTheCodeBuiltBodyPlayTheHeroStateMachine) {
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    // The message after << is evaluated when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(assets.problems.empty()) << assets.problems.front();
    auto game = assets.database->All<GameConfig>();
    ASSERT_FALSE(game.empty());
    const engine::Ref<HeroUnitConfig>& heroConfig = game.front()->hero;
    ASSERT_NE(heroConfig, nullptr);

    test::CameraScene world;
    const engine::Template* authored = assets.templates->TryGet(heroConfig->template_.path);
    // Instantiate below dereferences this pointer, so a path without a template must end the test
    // here, with the path in the message.
    ASSERT_NE(authored, nullptr) << heroConfig->template_.path;
    engine::GameObject& hero = world.scene.Instantiate(*authored);
    ExpectHeroBody(hero, "template " + heroConfig->template_.path);
    // Asked of the authored hero alone, as are the drawn parts, the health bar and the dust below;
    // the shared helper does not require them of the code-built body.
    EXPECT_NE(hero.GetComponent<HeroController>()->shadow, nullptr);

    // The drawn parts show art that exists, in the units layer.
    engine::SpriteCache sprites(nullptr, engine::SpriteCache::DefaultRoot());
    // Slashes give the nesting: the weapon hangs from the arm, which hangs from the body. Moving a
    // part in the template means changing its path here too.
    for (const char* part : {"Shadow", "LegBack", "LegFront", "Body", "Body/Head", "Body/Arm", "Body/Arm/Weapon"}) {
        engine::Transform* found = hero.transform().Find(part);
        ASSERT_NE(found, nullptr) << part;
        auto* renderer = found->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << part;
        EXPECT_EQ(renderer->sortingLayerName, "Units") << part;
        // An image that cannot be loaded yields a placeholder, so a wrong sprite path shows up
        // through this flag.
        EXPECT_FALSE(sprites.Get(renderer->sprite.path).isPlaceholder()) << renderer->sprite.path;
    }
    EXPECT_NE(hero.GetComponent<HeroController>()->healthBar, nullptr);

    // Dash dust only during a dash.
    auto* controller = hero.GetComponent<HeroController>();
    EXPECT_NE(controller->footStepsFx, nullptr);
    ASSERT_NE(controller->dashFx, nullptr);
    auto dust = controller->dashFx->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(dust.empty());
    // Checked before the first switch, so dust that emits from the moment of spawning fails; the
    // on and off calls then catch a switch that works one way. The first particle system stands
    // for the rest.
    EXPECT_FALSE(dust.front()->isEmitting());
    controller->DashFxEmission(true);
    EXPECT_TRUE(dust.front()->isEmitting());
    controller->DashFxEmission(false);
    EXPECT_FALSE(dust.front()->isEmitting());

    engine::GameObject& fallback = world.scene.Instantiate(BattleTemplates::DefaultUnitTemplate(*heroConfig));
    ExpectHeroBody(fallback, "code-built hero");
}

// Draws twelve poses side by side into hero.png for a person to look at; its one check is that the
// frame was drawn. Without the environment variable the test is skipped, so normal runs open no
// window here.
TEST(HeroBodyTest, PosePreview) {
    const char* folder = std::getenv("FERN_UNIT_PREVIEW_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_UNIT_PREVIEW_DIR to draw the hero's poses";
    GameAssets assets = GameAssets::Load(engine::AssetDatabase::DefaultAssetsRoot());
    const engine::Ref<HeroUnitConfig>& heroConfig = assets.database->All<GameConfig>().front()->hero;
    test::CameraScene world;
    engine::DisplayOptions options;
    options.window.width = 1400;
    options.window.height = 300;
    options.renderer.spriteRoot = engine::SpriteCache::DefaultRoot();
    auto display = engine::Display::Open(world.engine, options);
    // Half the visible height, so 300 units fill the 300-pixel window at one unit per pixel. With
    // the camera at y 130 the view spans -20 to 280, which puts the feet near the bottom.
    world.camera.orthographicSize = 150.f;
    world.camera.backgroundColor = {0.72f, 0.84f, 0.66f, 1.f};
    world.camera.transform().SetPosition({0.f, 130.f, -10.f});
    engine::LogCapture quiet;
    // Each entry is a state and the start time handed to Play, between 0 and 1. Run appears at
    // 0.25 and 0.75 to show two points of its cycle.
    const std::vector<std::pair<const char*, float>> poses{
        {"Idle", 0.f},      {"Run", 0.25f},       {"Run", 0.75f}, {"Melee", 0.33f}, {"Melee", 0.56f},
        {"Ranged", 0.4f},   {"Power Hit", 0.43f}, {"Dash", 0.5f}, {"Cast", 0.5f},   {"Die", 1.f},
        {"Sleep", 0.f},     {"Wake Up", 0.5f}};
    for (std::size_t i = 0; i < poses.size(); ++i) {
        engine::GameObject& hero = world.scene.Instantiate(*assets.templates->TryGet(heroConfig->template_.path));
        // The poses run from -640 to -640 + 11 × 115 = 625, inside the visible -700 to 700.
        hero.transform().SetPosition({-640.f + 115.f * static_cast<float>(i), 0.f, 0.f});
        auto& animator = *hero.GetComponent<engine::Animator>();
        animator.Play(poses[i].first, 0, poses[i].second);
        // A zero-length update applies the chosen pose without moving it on; no engine step does
        // so in this test.
        animator.Update(0.f);
    }
    // Requested before DrawFrame, since that call renders the frame to be saved.
    display->renderSystem().RequestScreenshot((std::filesystem::path(folder) / "hero.png").string());
    EXPECT_TRUE(display->renderSystem().DrawFrame());
}

} // namespace
} // namespace fern
