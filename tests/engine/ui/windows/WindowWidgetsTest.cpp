#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/windows/ImageController.h"
#include "engine/ui/windows/MainWindowController.h"
#include "engine/ui/windows/TextController.h"

namespace fern::engine {
namespace {

TEST(TextControllerTest, ShowsValuesThroughItsFormatAndKeepsThemForANewFormat) {
    test::UiFixture f;
    auto& label = f.Widget("Label", f.canvasObject, {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 50.f});
    Text& text = label.AddComponent<Text>();
    text.color = {0.f, 0.f, 0.f, 1.f};
    auto& controller = label.AddComponent<TextController>();
    controller.text = &text;
    label.SetActive(false);

    controller.Show("7");
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(text.text, "7");
    controller.UpdateLocalizedFormatString("{0} / {1} stars");
    EXPECT_EQ(text.text, "7 /  stars");
    controller.Show("7", "24");
    EXPECT_EQ(text.text, "7 / 24 stars");
    controller.UpdateLocalizedFormatString("Sterne: {0} von {1}");
    EXPECT_EQ(text.text, "Sterne: 7 von 24");
    controller.SetText("3");
    EXPECT_EQ(controller.value2, "");
    EXPECT_EQ(TextController::Format("{1}{0}{2}", "a", "b"), "ba{2}");

    controller.UseExtraColor(true);
    EXPECT_EQ(text.color.r, controller.extraTextColor.r);
    controller.UseExtraColor(false);
    EXPECT_EQ(text.color.r, 0.f);
    controller.Hide();
    EXPECT_FALSE(label.activeSelf());
}

TEST(ImageControllerTest, AnEmptySpriteKeepsThePicture) {
    test::UiFixture f;
    auto& object = f.Widget("Icon", f.canvasObject, {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f});
    auto& controller = object.AddComponent<ImageController>();
    controller.image = &object.AddComponent<Image>();
    controller.Hide();
    controller.Show(SpriteRef{"ui/a.svg"});
    EXPECT_TRUE(object.activeSelf());
    controller.SetSprite(SpriteRef{});
    EXPECT_EQ(controller.image->sprite.path, "ui/a.svg");
    controller.SetSprite(SpriteRef{"ui/b.svg"});
    EXPECT_EQ(controller.image->sprite.path, "ui/b.svg");
}

TEST(MainWindowControllerTest, ResetSendsTheFrameBackToItsEntryStateForTheNextOpen) {
    test::UiFixture f;
    AnimationSystem animation;
    f.engine.AddSystem(animation);
    AnimatorControllerLibrary library("/nonexistent");
    auto controller = library.AddFromText("frame.json", R"({
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "OpenNoTitle", "type": "Trigger"},
                       {"name": "TitleOut", "type": "Trigger"}],
        "clips": [{"name": "still", "length": 0.2, "loop": true}],
        "layers": [{"name": "Base", "defaultState": "Closed", "states": [
            {"name": "Closed", "clip": "still", "transitions": [
                {"to": "WithTitle", "conditions": [{"mode": "If", "parameter": "Open"}]},
                {"to": "NoTitle", "conditions": [{"mode": "If", "parameter": "OpenNoTitle"}]}]},
            {"name": "WithTitle", "clip": "still", "transitions": [
                {"to": "NoTitle", "conditions": [{"mode": "If", "parameter": "TitleOut"}]}]},
            {"name": "NoTitle", "clip": "still"}]}]})");
    ASSERT_NE(controller, nullptr);
    auto& frame = f.Widget("Main Window", f.canvasObject, {0.5f, 0.5f}, {0.f, 0.f}, {800.f, 600.f});
    auto& animator = frame.AddComponent<Animator>();
    animator.SetController(controller);
    auto& window = frame.AddComponent<MainWindowController>();
    EXPECT_EQ(window.stateMachine, &animator);

    window.Open(true);
    f.pointer.Wait(2);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("WithTitle"));
    window.Reset();
    EXPECT_FALSE(frame.activeSelf());
    window.Open(false);
    f.pointer.Wait(2);
    EXPECT_TRUE(animator.GetCurrentStateInfo(0).IsName("NoTitle")) << "played from the entry state";
    f.engine.RemoveSystem(animation);
}

} // namespace
} // namespace fern::engine
