// The campaign player's finger: its taps go through the UI event system like a mouse click,
// reach only what a person could tap, and a swipe is never a tap.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameWindow.h"
#include "app/campaign/BotFinger.h"
#include "app/startup/UiKit.h"
#include "battle_ui/ButtonController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace fern {
namespace {

class BotFingerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::unique_ptr<GameScreen> screen = GameScreen::Open(engine, GameScreenOptions{});
    engine::Scene& scene = engine.Scenes().CreateScene("Finger Test");
    engine::GameObject& canvas = UiKit::Canvas(scene, "Canvas", 0);
    ButtonController& button =
        UiKit::Button(canvas, "Press Me", "ui/start/button_small.svg", "Press", {0.5f, 0.5f}, {0.f, 0.f}, {300.f, 110.f}, 40.f);
    BotFinger finger;
    int clicks = 0;

    void SetUp() override {
        engine::Input::Reset();
        button.Init([this] { ++clicks; });
        engine.Step(1.f / 60.f);  // lays the canvas out
    }
    void TearDown() override { screen.reset(); }
    /// Frames with the finger's next steps, as the campaign player runs them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.f / 60.f);
            finger.Update();
        }
        engine.Step(1.f / 60.f);
    }
};

TEST_F(BotFingerTest, ATapReachesTheButtonOnceThroughTheEventSystem) {
    engine::Button* found = BotFinger::FindButton(scene, "Press Me");
    ASSERT_EQ(found, button.view.button);
    ASSERT_TRUE(finger.Tap(*found));
    EXPECT_TRUE(finger.IsBusy());
    EXPECT_FALSE(finger.Tap(*found)) << "one touch at a time";
    EXPECT_EQ(clicks, 0) << "nothing happens before the event system delivers it";
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(finger.IsBusy());
}

TEST_F(BotFingerTest, ACoveredOrInactiveButtonIsNotTappedAndASwipeIsNoTap) {
    engine::GameObject& cover = UiKit::Covering(canvas, "Cover");
    cover.AddComponent<engine::Image>().color = {0.f, 0.f, 0.f, 0.5f};  // catches the pointer
    engine.Step(1.f / 60.f);
    EXPECT_FALSE(BotFinger::IsReachable(button.gameObject()));
    EXPECT_FALSE(finger.Tap(*button.view.button));
    cover.SetActive(false);
    engine.Step(1.f / 60.f);
    EXPECT_TRUE(BotFinger::IsReachable(button.gameObject()));

    finger.Swipe({640.f, 360.f}, {900.f, 360.f});
    Frames(12);
    EXPECT_EQ(clicks, 0) << "a drag that starts on the button does not press it";

    button.gameObject().SetActive(false);
    EXPECT_EQ(BotFinger::FindButton(scene, "Press Me"), nullptr);
}

} // namespace
} // namespace fern
