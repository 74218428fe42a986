// The ingame camera in the real "IngameScene": zoom by screen shape, following the hero with the
// look-ahead offsets, the level's borders, the slow-motion pan to the egg, the shakes, and the
// background's parallax layers and foregrounds that follow it.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BackgroundController.h"
#include "battle/BattleTemplates.h"
#include "battle/CameraController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/Parallax.h"
#include "config/BackgroundConfig.h"
#include "config/IslandConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

/// A battle on a one-gate level of length 3000: the borders stand at −1100 and 3800, so on a
/// 16:9 screen (half width 960) the camera stops at −140 and 2840. The hero is moved by hand
/// (the code-built hero has no animator and never moves by itself).
class CameraScenarioTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1280, 720); }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    void Play() { battle.Play(battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 3000)})); }

    CameraController& Camera() { return *battle.Driver().ingameCamera; }
    HeroController& Hero() { return *Camera().hero; }
    void SetHeroX(float x) {
        engine::Vector3 p = Hero().transform().position();
        p.x = x;
        Hero().transform().SetPosition(p);
    }
    /// Moves the hero by `dx` every frame for `frames` frames.
    void Walk(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            SetHeroX(Hero().transform().position().x + dx);
            battle.Step();
        }
    }
    float CameraX() { return Camera().X(); }

    BattleFixture battle;
};

TEST_F(CameraScenarioTest, NarrowScreensZoomOutToKeepTheWideView) {
    Play();
    struct Case {
        int width, height;
        float size;
    } cases[] = {{1280, 720, 540.f}, {1024, 768, 720.f}, {1280, 800, 600.f}, {2560, 1080, 540.f}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        battle.Step();
        EXPECT_FLOAT_EQ(Camera().cameraComponent->orthographicSize, c.size) << c.width << "x" << c.height;
        if (c.size > 540.f) { EXPECT_NEAR(Camera().ExtentX(), 960.f, 0.5f) << c.width << "x" << c.height; }
        EXPECT_EQ(Camera().IsWideScreen(), c.width * 100 > c.height * 165) << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(Camera().wideScreenSize, 540.f);
}

TEST_F(CameraScenarioTest, FollowsTheHeroSmoothlyWithTheFrontOffset) {
    Play();
    ASSERT_EQ(battle.Errors(), "");
    ASSERT_NE(battle.Driver().ingameCamera, nullptr);
    battle.Step(120);
    EXPECT_NEAR(CameraX(), Hero().transform().position().x + 300.f, 0.5f);

    SetHeroX(900.f);
    float before = CameraX();
    battle.Step();
    // One frame closes a share of the gap, not all of it.
    EXPECT_GT(CameraX(), before + 10.f);
    EXPECT_LT(CameraX(), 1100.f);
    battle.Step(180);
    EXPECT_NEAR(CameraX(), 1200.f, 0.5f);
    EXPECT_NEAR(Camera().easingOffsetX, 0.f, 0.5f);
}

TEST_F(CameraScenarioTest, SteppingBackSwitchesToTheBackOffsetOverOneSecondAndForwardOverHalf) {
    Play();
    SetHeroX(1500.f);
    battle.Step(180);
    ASSERT_FLOAT_EQ(Camera().currentOffset, 300.f);

    Walk(-2.f, 30);  // half a second of walking back
    EXPECT_FLOAT_EQ(Camera().targetOffset, -300.f);
    EXPECT_GT(Camera().currentOffset, -250.f);
    EXPECT_LT(Camera().currentOffset, 250.f);
    // While the offset changes the camera keeps the hero at the changing offset.
    EXPECT_NEAR(CameraX(), Hero().transform().position().x + Camera().currentOffset, 0.01f);
    Walk(-2.f, 32);
    EXPECT_FLOAT_EQ(Camera().currentOffset, -300.f);

    Walk(2.f, 16);  // a quarter of a second forward
    EXPECT_FLOAT_EQ(Camera().targetOffset, 300.f);
    EXPECT_GT(Camera().currentOffset, -250.f);
    EXPECT_LT(Camera().currentOffset, 250.f);
    Walk(2.f, 16);
    EXPECT_FLOAT_EQ(Camera().currentOffset, 300.f);
}

TEST_F(CameraScenarioTest, AZeroSwitchDurationChangesTheOffsetAtOnce) {
    Play();
    Camera().camSwitchDurationBack = 0.f;
    SetHeroX(1500.f);
    battle.Step(120);
    Walk(-2.f, 1);
    EXPECT_FLOAT_EQ(Camera().currentOffset, -300.f);
    battle.Step(180);
    // Standing again: the front offset, reached with smoothing.
    EXPECT_NEAR(CameraX(), 1798.f, 0.5f);
}

TEST_F(CameraScenarioTest, TheLevelBordersStopTheCameraOnEveryScreenShape) {
    Play();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2520, 1080}}) {
        engine::Screen::SetSize(w, h);
        SetHeroX(-700.f);
        battle.Step(240);
        EXPECT_NEAR(Camera().Left(), -1100.f, 0.01f) << w << "x" << h;
        EXPECT_FLOAT_EQ(Camera().easingOffsetX, 0.f);
        SetHeroX(4400.f);
        battle.Step(240);
        EXPECT_NEAR(Camera().Right(), 3800.f, 0.01f) << w << "x" << h;
    }
}

TEST_F(CameraScenarioTest, ALevelNarrowerThanTheScreenIsShownCentred) {
    // Borders at −1100 and 900: 2000 wide, less than a 21:9 view (2520).
    battle.Play(battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 100)}));
    engine::Screen::SetSize(2520, 1080);
    for (float heroX : {-600.f, 800.f}) {
        SetHeroX(heroX);
        battle.Step(60);
        EXPECT_NEAR(CameraX(), -100.f, 0.01f) << heroX;
    }
}

TEST_F(CameraScenarioTest, WithoutBordersTheCameraIsNeverClamped) {
    Play();
    Camera().leftLevelBorder = nullptr;
    Camera().rightLevelBorder = nullptr;
    // The hero stays inside the game area (beyond it a unit dies).
    SetHeroX(-700.f);
    battle.Step(240);
    EXPECT_NEAR(CameraX(), -400.f, 0.5f);
    SetHeroX(4400.f);
    battle.Step(240);
    EXPECT_NEAR(CameraX(), 4700.f, 0.5f);
}

TEST_F(CameraScenarioTest, PanningToTheEggRunsInSlowMotionAndEndsFollowing) {
    Play();
    battle.Step(120);
    IngameEvents::PanCamera(2500.f);
    battle.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    battle.Step(14);  // a quarter of a second of real time
    EXPECT_GT(CameraX(), 900.f);
    EXPECT_LT(CameraX(), 1800.f);
    EXPECT_TRUE(Camera().IsPanning());
    battle.Step(17);
    EXPECT_FLOAT_EQ(CameraX(), 2500.f);
    EXPECT_FALSE(Camera().IsPanning());
    battle.Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    SetHeroX(0.f);
    battle.Step(60);
    EXPECT_FLOAT_EQ(CameraX(), 2500.f);
}

TEST_F(CameraScenarioTest, APauseDuringThePanOutlastsIt) {
    Play();
    battle.Step(60);
    IngameEvents::PanCamera(2500.f);
    battle.Step(5);
    engine::Time::SetTimeScale(0.f);  // the pause screen
    battle.Step(40);
    EXPECT_FLOAT_EQ(CameraX(), 2500.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(CameraScenarioTest, APanBeyondTheBorderStopsAtIt) {
    Play();
    battle.Step(60);
    IngameEvents::PanCamera(-5000.f);
    ASSERT_TRUE(Camera().panTargetX.has_value());
    EXPECT_FLOAT_EQ(*Camera().panTargetX, -140.f);
    battle.Step(40);
    EXPECT_FLOAT_EQ(CameraX(), -140.f);
}

TEST_F(CameraScenarioTest, AShortPanDoesNotMoveTheCameraButEndsFollowing) {
    Play();
    battle.Step(120);
    float x = CameraX();
    IngameEvents::PanCamera(x + 150.f);
    battle.Step(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(Camera().IsPanning());
    SetHeroX(1200.f);
    battle.Step(60);
    EXPECT_FLOAT_EQ(CameraX(), x);
}

TEST_F(CameraScenarioTest, ShakesMoveTheLensNotTheFollowingCamera) {
    Play();
    battle.Step(120);
    ASSERT_NE(Camera().animation, nullptr) << "the camera's shake animator did not load";
    engine::Transform& lens = Camera().cameraComponent->transform();
    float x = CameraX();
    for (bool big : {false, true}) {
        IngameEvents::ShakeCamera(big);
        float largest = 0.f;
        for (int i = 0; i < 30; ++i) {
            battle.Step();
            largest = std::max(largest, std::abs(lens.localPosition().x) + std::abs(lens.localPosition().y));
            EXPECT_FLOAT_EQ(CameraX(), x);
        }
        EXPECT_GT(largest, big ? 10.f : 3.f) << (big ? "big" : "small");
        battle.Step(30);
        EXPECT_FLOAT_EQ(lens.localPosition().x, 0.f);
        EXPECT_FLOAT_EQ(lens.localPosition().y, 0.f);
    }
}

// ---- the background that the level driver builds and hands the camera ----

class BackgroundScenarioTest : public CameraScenarioTest {
protected:
    /// An island whose background has a sky fixed to the screen (1), hills drifting at half the
    /// camera's pace (0.5), ground fixed in the world (0) and both foregrounds.
    void PlayWithBackground() {
        engine::TemplateRef ref{"backgrounds/test.json"};
        engine::Template recipe;
        recipe.name = "Test Background";
        recipe.build = [](engine::GameObject& root) {
            auto& controller = root.AddComponent<BackgroundController>();
            auto layer = [&root](const char* name, float multiplier) -> engine::GameObject& {
                engine::GameObject& object = root.scene().CreateGameObject(name, &root.transform());
                object.AddComponent<Parallax>().multiplier = multiplier;
                return object;
            };
            layer("Sky", 1.f);
            layer("Hills", 0.5f);
            layer("Ground", 0.f);
            controller.widescreenForeground = &layer("Foreground Wide", -0.25f);
            controller.narrowscreenForeground = &layer("Foreground Narrow", -0.25f);
            controller.narrowscreenForeground->SetActive(false);
        };
        BattleTemplates::Register(ref, std::move(recipe));
        auto background = std::make_shared<BackgroundConfig>();
        background->name = "Test Background";
        background->template_ = ref;
        battle.world.island->background = background;
        Play();
    }
    engine::GameObject& Part(const char* name) {
        auto* controller = battle.Scene().FindObjectOfType<BackgroundController>();
        return controller->transform().Find(name)->gameObject();
    }
    float PartX(const char* name) { return Part(name).transform().position().x; }
};

TEST_F(BackgroundScenarioTest, LayersMoveByTheirMultipliersWithTheCamera) {
    PlayWithBackground();
    ASSERT_EQ(battle.Errors(), "");
    auto* controller = battle.Scene().FindObjectOfType<BackgroundController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->model.cameraController, &Camera());
    float start = Part("Sky").GetComponent<Parallax>()->cameraOffset;

    for (float heroX : {600.f, 2000.f, -600.f}) {
        SetHeroX(heroX);
        battle.Step(45);  // mid-way: the layers follow the camera in the same frame
        float moved = CameraX() - start;
        EXPECT_NEAR(PartX("Sky"), moved, 0.01f);
        EXPECT_NEAR(PartX("Hills"), moved * 0.5f, 0.01f);
        EXPECT_NEAR(PartX("Ground"), 0.f, 0.01f);
        EXPECT_NEAR(PartX("Foreground Wide"), moved * -0.25f, 0.01f);
    }
}

TEST_F(BackgroundScenarioTest, TheForegroundFollowsTheScreenShape) {
    PlayWithBackground();
    EXPECT_TRUE(Part("Foreground Wide").activeSelf());
    EXPECT_FALSE(Part("Foreground Narrow").activeSelf());

    engine::Screen::SetSize(1024, 768);
    battle.Step();
    EXPECT_FALSE(Part("Foreground Wide").activeSelf());
    EXPECT_TRUE(Part("Foreground Narrow").activeSelf());
    // The narrow one was off when the layers started; it still follows the camera.
    SetHeroX(1500.f);
    battle.Step(30);
    EXPECT_NEAR(PartX("Foreground Narrow"), PartX("Sky") * -0.25f, 0.01f);
    EXPECT_GT(PartX("Sky"), 500.f);

    engine::Screen::SetSize(2520, 1080);
    battle.Step();
    EXPECT_TRUE(Part("Foreground Wide").activeSelf());
    EXPECT_FALSE(Part("Foreground Narrow").activeSelf());
}

} // namespace
} // namespace fern
