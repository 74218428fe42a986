/*
 * Runs the UI render pass against a recording renderer and checks the resulting calls: their kind,
 * order, pixel rectangle, colour and clipping. Tests build widgets on the fixture's canvas, change
 * a property and call Draw again, which starts from an empty recording each time. Button looks
 * also depend on frames advanced through the pointer, since colours may fade over time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

using test::RecordingRenderer;

class UiDrawTest : public ::testing::Test, public test::UiFixture {
protected:
    // Declaration order matters: the render system is built from the renderer and the pass from
    // the render system.
    RecordingRenderer renderer;
    RenderSystem renderSystem{renderer};
    UiRenderPass pass{renderSystem};

    // Clears by hand because the pass is run directly, without a BeginFrame that would do it. The
    // result is a copy, so it stays valid after a later Draw.
    std::vector<RecordingRenderer::Call> Draw() {
        renderer.calls.clear();
        pass.Draw(renderer);
        return renderer.calls;
    }
    Image& ImageAt(const std::string& name, GameObject& parent, Vector2 corner, Vector2 size) {
        return Widget(name, parent, {0, 0}, corner, size).AddComponent<Image>();
    }
};

void ExpectColor(const Color& c, const Color& want) {
    EXPECT_NEAR(c.r, want.r, 1e-4f);
    EXPECT_NEAR(c.g, want.g, 1e-4f);
    EXPECT_NEAR(c.b, want.b, 1e-4f);
    EXPECT_NEAR(c.a, want.a, 1e-4f);
}

TEST_F(UiDrawTest, ImagesDrawWhereTheyAreInScreenPixels) {
    Screen::SetSize(2560, 1440);  // scale factor 2
    // In canvas units the panel covers y 50 to 150. At scale 2 its top edge is 300 pixels above
    // the bottom, so the recorded y is 1440 - 300 = 1140.
    Image& plain = ImageAt("Panel", canvasObject, {100, 50}, {200, 100});
    plain.color = {1, 0, 0, 1};
    Image& icon = ImageAt("Icon", canvasObject, {400, 50}, {64, 64});
    // Having a sprite path is what turns the recorded call from FillRect into DrawSprite.
    icon.sprite.path = "ui/apple.svg";

    auto calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "FillRect");
    // Canvas y up from the bottom, screen y down from the top.
    EXPECT_FLOAT_EQ(calls[0].rect.x, 200.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.y, 1440.0f - 300.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 400.0f);
    EXPECT_EQ(calls[1].kind, "DrawSprite");
    EXPECT_EQ(calls[1].text, "ui/apple.svg");
    EXPECT_FLOAT_EQ(calls[1].rect.w, 128.0f);
    EXPECT_FALSE(calls[1].style.flipX);
    EXPECT_FALSE(calls[1].style.flipY);

    // Mirrored by a negative scale: the renderer is asked to flip.
    icon.transform().SetLocalScale({-1, 1, 1});
    calls = Draw();
    EXPECT_TRUE(calls[1].style.flipX);
    // Rotated: drawn as textured triangles.
    icon.transform().SetLocalScale({1, 1, 1});
    icon.transform().SetLocalRotation(30.0f);
    calls = Draw();
    EXPECT_EQ(calls[1].kind, "DrawGeometry");
    EXPECT_TRUE(calls[1].textured);
}

TEST_F(UiDrawTest, FilledImagesDrawOnlyTheirFill) {
    Image& bar = ImageAt("Bar", canvasObject, {0, 0}, {200, 20});
    bar.sprite.path = "ui/bar.svg";
    bar.SetFillAmount(0.5f);
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 100.0f);
    // The source is cut along with the rectangle: half of the 200 wide bar is drawn from half of
    // the sprite, so the picture is cropped and not squeezed.
    EXPECT_FLOAT_EQ(calls[0].style.source.w, 0.5f);

    Image& cooldown = ImageAt("Cooldown", canvasObject, {300, 300}, {100, 100});
    cooldown.color = {0, 0, 0, 0.5f};
    // A pie shape is no rectangle, so it arrives as triangles; without a sprite they are
    // untextured.
    cooldown.fillMethod = Image::FillMethod::Radial360;
    cooldown.SetFillAmount(0.3f);
    calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, "DrawGeometry");
    EXPECT_FALSE(calls[1].textured);
    EXPECT_GE(calls[1].vertices.size(), 3u);

    // An empty fill must produce no call at all, not a zero-sized one. The negative amount is
    // clamped to 0 and counts as empty too.
    cooldown.SetFillAmount(0.0f);
    bar.SetFillAmount(-3.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawTest, ButtonsShowPressedAndDisabledLooks) {
    Image& face = ImageAt("Buy", canvasObject, {100, 100}, {100, 100});
    auto& button = face.gameObject().AddComponent<Button>();
    // With no fade the tints can be compared exactly, without waiting for a blend to end.
    button.colors.fadeDuration = 0.0f;
    button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button.colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    pointer.Wait(1);
    ExpectColor(Draw()[0].color, button.colors.normalColor);

    // The drawing is taken between Down and Up, while the button is still held.
    pointer.Down(UiPointer::ScreenPoint(RectTransform::Of(face.gameObject())));
    ExpectColor(Draw()[0].color, {0.5f, 0.5f, 0.5f, 1});
    pointer.Up();

    button.SetInteractable(false);
    pointer.Wait(1);
    ExpectColor(Draw()[0].color, {0.3f, 0.3f, 0.3f, 0.5f});

    // Sprite swap shows the disabled sprite instead.
    button.transition = Selectable::Transition::SpriteSwap;
    // The button is still disabled from the step above, so the swap picks this sprite although the
    // image has none of its own.
    button.spriteState.disabledSprite.path = "ui/buy_off.svg";
    pointer.Wait(1);
    auto calls = Draw();
    EXPECT_EQ(calls[0].kind, "DrawSprite");
    EXPECT_EQ(calls[0].text, "ui/buy_off.svg");
}

TEST_F(UiDrawTest, ColourChangesBlendOverTheFadeInRealTime) {
    Image& face = ImageAt("Pause", canvasObject, {100, 100}, {100, 100});
    auto& button = face.gameObject().AddComponent<Button>();
    button.colors.fadeDuration = 0.1f;
    button.colors.disabledColor = {0, 0, 0, 1};
    pointer.Wait(1);
    Time::SetTimeScale(0.0f);  // the game is paused: the look still changes
    button.SetInteractable(false);
    // Three frames are half of the 0.1 s fade, so red must lie between the start and the black
    // target. The wide bounds leave the exact curve open.
    pointer.Wait(3);  // 0.05 s
    float mid = Draw()[0].color.r;
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.9f);
    // Nine frames make 0.15 s in total, which is past the end of the fade.
    pointer.Wait(6);
    EXPECT_NEAR(Draw()[0].color.r, 0.0f, 1e-4f);
}

TEST_F(UiDrawTest, CanvasGroupAlphaAndMasksAndOrder) {
    GameObject& popup = MakeCanvas("Popup", 5);
    // The popup's image is created before the one on the main canvas, so creation order of the
    // images cannot give the expected result; the canvases' sort orders, 5 and 0, do.
    Image& top = ImageAt("Top", popup, {0, 0}, {10, 10});
    top.color = {0, 0, 1, 1};
    Image& bottom = ImageAt("Bottom", canvasObject, {0, 0}, {10, 10});
    bottom.color = {1, 0, 0, 1};
    // The group sits on the main canvas only. The popup is a root object of its own, so its image
    // keeps full alpha.
    auto& group = canvasObject.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;

    auto calls = Draw();
    ASSERT_EQ(calls.size(), 2u);
    ExpectColor(calls[0].color, {1, 0, 0, 0.5f});  // the lower canvas first, faded
    ExpectColor(calls[1].color, {0, 0, 1, 1});

    group.alpha = 0.0f;
    // At alpha 0 the faded image is skipped entirely, leaving just the popup's.
    EXPECT_EQ(Draw().size(), 1u);

    group.alpha = 1.0f;
    auto& view = Widget("View", canvasObject, {0, 0}, {100, 100}, {50, 40});
    view.AddComponent<RectMask2D>();
    ImageAt("Item", view, {0, 0}, {200, 200});
    calls = Draw();
    // The five calls are Bottom, PushClip, Item, PopClip and Top: the clip encloses only the
    // masked view's child.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].kind, "PushClip");
    EXPECT_FLOAT_EQ(calls[1].rect.x, 100.0f);
    // The view's top edge is at 100 + 40 = 140 canvas units, measured down from the top of the 720
    // pixel screen.
    EXPECT_FLOAT_EQ(calls[1].rect.y, 720.0f - 140.0f);
    EXPECT_FLOAT_EQ(calls[1].rect.h, 40.0f);
    EXPECT_EQ(calls[2].kind, "FillRect");
    EXPECT_EQ(calls[3].kind, "PopClip");
}

TEST_F(UiDrawTest, TextsScaleWithTheCanvas) {
    Screen::SetSize(2560, 1440);
    auto& label = Widget("Count", canvasObject, {0, 0}, {10, 10}, {200, 40}).AddComponent<Text>();
    label.text = "12";
    label.fontSize = 20.0f;
    label.color = {1, 1, 0, 1};
    auto calls = Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "12");
    // Font size and box both scale by 2: 20 becomes 40 pixels and the 200 wide box becomes 400.
    EXPECT_FLOAT_EQ(calls[0].textSize, 40.0f);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 400.0f);

    // Shrink: the largest size that fits ("xxxxxxxxxx" is 10 × 0.5 × size wide here).
    label.text = "xxxxxxxxxx";
    // At size 60 the text would be 10 × 0.5 × 60 = 300 units wide in a box of 200, so it has to
    // shrink.
    label.fontSize = 60.0f;
    label.overflow = Text::Overflow::Shrink;
    calls = Draw();
    auto texts = renderer.Of("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LE(texts[0].textSize, 80.0f);  // 40 canvas units at scale 2: 10 × 0.5 × 40 = 200
    // The lower bound catches shrinking too far, while leaving room for a search that stops
    // slightly under the ideal 80.
    EXPECT_GE(texts[0].textSize, 76.0f);
    // The shrunk text is drawn inside a clip, unlike the first label, which was a single call.
    // That is why the text is looked up by kind here.
    EXPECT_EQ(renderer.Of("PushClip").size(), 1u);
}

} // namespace
} // namespace fern::engine
