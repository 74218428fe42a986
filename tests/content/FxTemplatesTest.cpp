// The authored templates of shots, unit projectiles, pickups, spell effects and backgrounds: each
// one a config names loads without problems, every picture it names exists, and an instance
// carries the components the battle relies on (a projectile that can touch and burst, a pickup
// the hero can touch that knows what it is, an effect that cleans up after itself).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/AutoDestroyParticleSystem.h"
#include "battle/BackgroundController.h"
#include "battle/Parallax.h"
#include "battle/PickupController.h"
#include "battle/effects/ShieldFX.h"
#include "battle/projectiles/ProjectileKinds.h"
#include "config/BackgroundConfig.h"
#include "config/PickupConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

/// The game's configs and a template library over the real templates that checks every
/// picture a template names exists.
class FxTemplatesTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the configs are read from disk a single time and shared by
    // the tests. root has to be set first, since the database and later each fixture build their
    // paths from it.
    static void SetUpTestSuite() {
        root = new fs::path(engine::AssetDatabase::DefaultAssetsRoot());
        database = new engine::AssetDatabase();
        database->LoadDirectory(*root / "config", "assets/config");
    }
    static void TearDownTestSuite() {
        delete database;
        delete root;
        database = nullptr;
        root = nullptr;
    }

    // Each test gets its own library, so problems found by one test do not carry over into the
    // next. The config database is handed in so that templates can refer to configs.
    FxTemplatesTest() {
        engine::TemplateLibrary::Settings settings;
        settings.root = *root / "templates";
        settings.database = database;
        // An empty string means the resource is fine; other text becomes a reported problem. Only
        // sprites are looked up on disk, and other kinds of resource pass unchecked. Nothing is
        // captured because root is static.
        settings.checkResource = [](engine::ResourceKind kind, const std::string& path) -> std::string {
            if (kind != engine::ResourceKind::Sprite) return {};
            return fs::exists(*root / "sprites" / path) ? std::string() : "no such picture";
        };
        library = std::make_unique<engine::TemplateLibrary>(settings);
        engine.AddSystem(animation);
    }
    // A destructor body runs before the members are destroyed, so the system is unregistered while
    // both it and the engine still exist.
    ~FxTemplatesTest() override { engine.RemoveSystem(animation); }

    /// The template at `path`, loaded without problems (else a failure naming them).
    const engine::Template* Load(const engine::TemplateRef& ref) {
        const engine::Template* recipe = library->TryGet(ref.path);
        std::string problems;
        // Joins everything the library reports, not just entries about ref, so a broken template
        // that ref pulls in shows up here too.
        for (const auto& problem : library->Problems()) problems += problem.ToString() + "\n";
        // ASSERT macros return without a value and cannot be used in a function that returns one.
        // A failed load is therefore recorded here, and callers must handle the null result
        // themselves.
        EXPECT_NE(recipe, nullptr) << ref.path << "\n" << problems;
        EXPECT_EQ(problems, "") << ref.path;
        return recipe;
    }
    engine::GameObject& Make(const engine::Template& recipe) { return scene.Instantiate(recipe); }

    static bool PictureExists(const engine::SpriteRef& sprite) { return fs::exists(*root / "sprites" / sprite.path); }

    static inline fs::path* root = nullptr;
    static inline engine::AssetDatabase* database = nullptr;
    std::unique_ptr<engine::TemplateLibrary> library;
    engine::AnimationSystem animation;
    engine::Engine engine;
    // Initialised from engine, so it has to be declared after it.
    engine::Scene& scene = engine.Scenes().CreateScene("Fx Test");
};

/// An effect: it plays particles once and its object is gone after its duration.
void ExpectEffect(engine::Engine& engine, engine::GameObject& effect, const std::string& path) {
    // A failed ASSERT leaves only this function. The caller's loop goes on, and the remaining
    // effects are still checked.
    ASSERT_NE(effect.GetComponent<AutoDestroyParticleSystem>(), nullptr) << path;
    auto* particles = effect.GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr) << path;
    auto systems = effect.GetComponentsInChildren<engine::ParticleSystem>(true);
    for (auto* system : systems) {
        EXPECT_FALSE(system->looping) << path;
        // The effect is removed after the duration of the first particle system, so delay plus
        // longest lifetime must fit into it for all systems. With a duration of 0.6, a delay of
        // 0.1 allows lifetimes up to 0.5; the 0.01 absorbs float error.
        EXPECT_LE(system->startDelay + system->startLifetime.max, particles->duration + 0.01f)
            << path << ": particles outlive the effect";
    }
    // The handle turns false once the object is destroyed, so it can be tested in the loop below,
    // where a plain reference would dangle.
    engine::Handle<engine::GameObject> handle(effect);
    // A duration of 1 s gives 60 frames plus 3 spare ones for rounding and for the removal itself.
    int frames = static_cast<int>(particles->duration * 60.f) + 3;
    // Six frames, a tenth of a second, give delayed systems time to emit. The effect has to
    // survive them, because the particle systems are read right afterwards.
    for (int i = 0; i < 6; ++i) engine.Step(1.f / 60.f);
    int alive = 0;
    for (auto* system : systems) alive += system->particleCount();
    EXPECT_GT(alive, 0) << path << ": nothing to see";
    // Stops as soon as the effect is gone, so short effects do not cost the full number of frames.
    for (int i = 0; i < frames && handle; ++i) engine.Step(1.f / 60.f);
    EXPECT_FALSE(handle) << path << " outlives its duration";
}

TEST_F(FxTemplatesTest, ShotsFlyAsDinoShotsAndBurstIntoAnEffect) {
    auto shots = database->All<ShotConfig>();
    // Without a minimum, an empty or wrongly located config folder would let the loop run zero
    // times and the test pass.
    ASSERT_GE(shots.size(), 5u);
    for (const auto& shot : shots) {
        EXPECT_TRUE(PictureExists(shot->icon)) << shot->name << ": " << shot->icon.path;
        const engine::Template* recipe = Load(shot->template_);
        // Load has already recorded the failure, so skipping this shot lets the others be checked.
        // The ASSERTs further down end the whole test instead.
        if (!recipe) continue;
        engine::GameObject& object = Make(*recipe);
        auto* projectile = object.GetComponent<ShotProjectileController>();
        ASSERT_NE(projectile, nullptr) << shot->name;
        auto* collider = object.GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << shot->name;
        EXPECT_TRUE(collider->isTrigger) << shot->name;
        EXPECT_NE(object.GetComponent<engine::Rigidbody2D>(), nullptr) << shot->name;
        EXPECT_NE(object.GetComponentInChildren<engine::SpriteRenderer>(), nullptr) << shot->name;
        // A splash effect is mandatory, while the miss effect may be left empty and is only loaded
        // when one is named.
        EXPECT_FALSE(projectile->splashTemplate.IsEmpty()) << shot->name;
        for (const auto* effect : {&projectile->splashTemplate, &projectile->missTemplate})
            if (!effect->IsEmpty()) Load(*effect);
    }
}

TEST_F(FxTemplatesTest, UnitProjectilesFlyForTheirSideAndBurstIntoAnEffect) {
    struct Case {
        const char* path;
        bool isArc;
    } cases[] = {{"projectiles/stone.json", true},      {"projectiles/spear.json", true},
                 {"projectiles/glider-rock.json", true}, {"projectiles/spit.json", false},
                 {"projectiles/hero-stone.json", false}};
    for (const Case& c : cases) {
        const engine::Template* recipe = Load({c.path});
        if (!recipe) continue;
        engine::GameObject& object = Make(*recipe);
        auto* projectile = object.GetComponent<ProjectileController>();
        ASSERT_NE(projectile, nullptr) << c.path;
        EXPECT_EQ(dynamic_cast<NeanderProjectileController*>(projectile) != nullptr, c.isArc) << c.path;
        if (auto* ballistic = dynamic_cast<BallisticProjectileController*>(projectile)) {
            EXPECT_EQ(ballistic->shootersFaction, Faction::Neander) << c.path;
        }
        ASSERT_NE(object.GetComponent<engine::Collider2D>(), nullptr) << c.path;
        EXPECT_TRUE(object.GetComponent<engine::Collider2D>()->isTrigger) << c.path;
        Load(projectile->splashTemplate);
        if (!projectile->missTemplate.IsEmpty()) Load(projectile->missTemplate);
    }
}

TEST_F(FxTemplatesTest, PickupsKnowWhatTheyAreAndShowTheirIcon) {
    auto pickups = database->All<PickupConfig>();
    ASSERT_GE(pickups.size(), 7u);
    for (const auto& config : pickups) {
        EXPECT_TRUE(PictureExists(config->icon)) << config->name << ": " << config->icon.path;
        const engine::Template* recipe = Load(config->template_);
        if (!recipe) continue;
        engine::GameObject& object = Make(*recipe);
        auto* pickup = object.GetComponent<PickupController>();
        ASSERT_NE(pickup, nullptr) << config->name;
        // Compares pointers, not names. This works because the library resolves config references
        // through the same database that the loop reads from.
        EXPECT_EQ(pickup->pickupConfig, config) << config->name;
        ASSERT_NE(pickup->icon, nullptr) << config->name;
        // The icon is stored twice, in the config and in the template's renderer. This catches a
        // picture that was changed in only one of them.
        EXPECT_EQ(pickup->icon->sprite.path, config->icon.path) << config->name;
        auto* collider = object.GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << config->name;
        EXPECT_TRUE(collider->isTrigger) << config->name;
    }
}

TEST_F(FxTemplatesTest, EveryEffectPlaysOnceAndCleansUp) {
    // A set, because several spells may share an effect and the folder scan finds the same files
    // again; each effect is played once.
    std::set<std::string> paths;
    for (const auto& spell : database->All<FreezeSpellConfig>())
        for (const auto* ref : {&spell->hitFxTemplate, &spell->castFxTemplate}) paths.insert(ref->path);
    for (const auto& spell : database->All<RageSpellConfig>())
        for (const auto* ref : {&spell->hitFxTemplate, &spell->castFxTemplate}) paths.insert(ref->path);
    // Checked before the folder scan adds its files, so it counts only the effects that spells
    // name. The scan leaves out shield-bubble and crosshair, which have their own tests below.
    ASSERT_GE(paths.size(), 4u);
    // And every effect in the folder, including those that projectiles and units name.
    for (const auto& entry : fs::directory_iterator(*root / "templates" / "fx"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "shield-bubble" &&
            entry.path().stem() != "crosshair")
            paths.insert("fx/" + entry.path().filename().string());
    for (const std::string& path : paths) {
        // A spell with no effect set puts an empty path into the set, and this is where it is
        // noticed.
        ASSERT_FALSE(path.empty());
        const engine::Template* recipe = Load({path});
        if (!recipe) continue;
        ExpectEffect(engine, Make(*recipe), path);
    }
}

TEST_F(FxTemplatesTest, TheShieldBubbleGoesDownAfterItsOutAnimation) {
    const engine::Template* recipe = Load({"fx/shield-bubble.json"});
    ASSERT_NE(recipe, nullptr);
    engine::GameObject& object = Make(*recipe);
    auto* shield = object.GetComponent<ShieldFX>();
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(object.GetComponent<engine::Animator>(), nullptr);
    // Begins switched off, so ActivateShield has to switch the object on by itself.
    object.SetActive(false);
    // The second cast reuses the same object after it has switched itself off, which fails if the
    // animator or the shield keeps state from the first run.
    for (int cast = 0; cast < 2; ++cast) {
        shield->ActivateShield(0.5f);
        engine.Step(1.f / 60.f);
        EXPECT_TRUE(shield->IsActive()) << cast;
        // 90 frames, or 1.5 s, are an upper limit for a shield that fails to end; the loop
        // normally stops earlier.
        for (int i = 0; i < 90 && object.activeSelf(); ++i) engine.Step(1.f / 60.f);
        EXPECT_FALSE(object.activeSelf()) << "the out animation ends the shield, cast " << cast;
    }
}

TEST_F(FxTemplatesTest, TheCrosshairShowsWhereTheShotLandsAndFadesAgain) {
    const engine::Template* recipe = Load({"fx/crosshair.json"});
    ASSERT_NE(recipe, nullptr);
    engine::GameObject& object = Make(*recipe);
    auto* animator = object.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    auto* marker = object.GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(marker, nullptr);
    // One step lets the animator apply its starting state; before that, the alpha would not yet
    // come from the animation.
    engine.Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(marker->GetAnimatedAlpha(), 0.f);
    animator->SetTrigger("Show");  // what the launcher does
    // Half a second, by which time the marker must be almost fully visible.
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60.f);
    EXPECT_GT(marker->GetAnimatedAlpha(), 0.9f);
    // The trigger is not set again, so the fade has to follow from the animation by itself.
    for (int i = 0; i < 100; ++i) engine.Step(1.f / 60.f);
    EXPECT_LT(marker->GetAnimatedAlpha(), 0.05f) << "faded before the launcher removes it after 2 s";
}

TEST_F(FxTemplatesTest, BackgroundsHaveParallaxLayersAndBothForegrounds) {
    auto backgrounds = database->All<BackgroundConfig>();
    // An exact count, so adding or removing a background config means changing this number as
    // well.
    ASSERT_EQ(backgrounds.size(), 3u);
    for (const auto& background : backgrounds) {
        const engine::Template* recipe = Load(background->template_);
        if (!recipe) continue;
        engine::GameObject& object = Make(*recipe);
        auto* controller = object.GetComponent<BackgroundController>();
        ASSERT_NE(controller, nullptr) << background->name;
        // Both foregrounds must be wired up in the template, since which one is needed depends on
        // the screen's shape.
        EXPECT_NE(controller->widescreenForeground, nullptr) << background->name;
        EXPECT_NE(controller->narrowscreenForeground, nullptr) << background->name;
        // Collects distinct values, so two layers that move at the same rate count once towards
        // the four required below. 1 and 0 are looked up exactly, so a layer authored as 0.99
        // would not do.
        std::set<float> multipliers;
        for (auto* layer : object.GetComponentsInChildren<Parallax>(true)) multipliers.insert(layer->multiplier);
        // Sky on the screen, hills drifting, ground in the world, details in front.
        EXPECT_TRUE(multipliers.count(1.f)) << background->name;
        EXPECT_TRUE(multipliers.count(0.f)) << background->name;
        EXPECT_GE(multipliers.size(), 4u) << background->name;
    }
}

} // namespace
} // namespace fern
