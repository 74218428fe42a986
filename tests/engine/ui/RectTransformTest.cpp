#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

using test::UiFixture;

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

struct ScreenCase {
    const char* name;
    int w, h;
};

class CanvasScalingTest : public ::testing::TestWithParam<ScreenCase> {};

// The HUD's corner widgets (authored against 1280x720) stay on the screen whatever its shape,
// and the canvas covers the whole screen.
TEST_P(CanvasScalingTest, CornerWidgetsStayInsideTheScreen) {
    const ScreenCase& screen = GetParam();
    UiFixture ui(screen.w, screen.h);
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    RectTransform* widgets[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 a = corners[i];
        // 20 units in from both edges of its corner, 300x120.
        Vector2 offset{a.x == 0 ? 20.0f : -20.0f, a.y == 0 ? 20.0f : -20.0f};
        widgets[i] = &RectTransform::Of(ui.Widget("Corner" + std::to_string(i), ui.canvasObject, a, offset, {300, 120}));
    }
    // A bar across the bottom, stretched with a margin.
    auto& bar = RectTransform::Of(ui.Widget("Bar", ui.canvasObject, {0, 0}, {}, {}));
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {-40, 80};

    ScreenRect full = ui.canvas.rectTransform().ScreenBounds();
    ExpectRect(full, 0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h));

    float s = ui.canvas.scaleFactor();
    for (RectTransform* rt : widgets) {
        ScreenRect r = rt->ScreenBounds();
        EXPECT_GE(r.x, 0.0f) << screen.name;
        EXPECT_GE(r.y, 0.0f) << screen.name;
        EXPECT_LE(r.right(), screen.w + 0.01f) << screen.name;
        EXPECT_LE(r.bottom(), screen.h + 0.01f) << screen.name;
        EXPECT_NEAR(r.w, 300 * s, 0.01f);
    }
    ScreenRect b = bar.ScreenBounds();
    EXPECT_NEAR(b.x, 20 * s, 0.01f);
    EXPECT_NEAR(b.right(), screen.w - 20 * s, 0.01f);
    EXPECT_NEAR(b.bottom(), static_cast<float>(screen.h), 0.01f);
    // Widgets in the four corners never overlap, so nothing authored inside 1280x720 piles up.
    EXPECT_FALSE(widgets[0]->ScreenBounds().Overlaps(widgets[3]->ScreenBounds()));
    EXPECT_FALSE(widgets[0]->ScreenBounds().Overlaps(widgets[1]->ScreenBounds()));
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{"hd", 1280, 720}, ScreenCase{"fullhd", 1920, 1080},
                                           ScreenCase{"four_three", 1024, 768}, ScreenCase{"very_wide", 3440, 720},
                                           ScreenCase{"portrait", 720, 1280}, ScreenCase{"tiny", 320, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerTest, ScaleFactorsForEachMode) {
    CanvasScaler scaler;
    // Expand: the canvas is at least 1280x720 both ways.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2560, 1440}), 2.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1024, 768}), 0.8f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({3440, 720}), 1.0f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1024, 768}), 768.0f / 720.0f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({3440, 1440}), 2.0f);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({999, 333}), 1.5f);
    // Broken settings never give a zero or infinite scale.
    scaler.scaleFactor = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {0, 720};
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
}

TEST(RectTransformTest, AnchorsPivotAndNestedParents) {
    UiFixture ui;
    // A 400x200 panel centred on the canvas, a child stretched inside it with a 10 unit
    // margin, and a grandchild pinned to the child's top-right corner.
    auto& panel = RectTransform::Of(ui.Widget("Panel", ui.canvasObject, {0.5f, 0.5f}, {0, 0}, {400, 200}));
    auto& inner = RectTransform::Of(ui.scene.CreateGameObject("Inner", &panel.transform()));
    inner.Stretch(10.0f);
    auto& badge = RectTransform::Of(ui.Widget("Badge", inner.gameObject(), {1, 1}, {-5, -5}, {30, 30}));

    UiRect p = panel.CanvasBounds();
    EXPECT_FLOAT_EQ(p.x, 440.0f);
    EXPECT_FLOAT_EQ(p.y, 260.0f);
    UiRect i = inner.CanvasBounds();
    EXPECT_FLOAT_EQ(i.x, 450.0f);
    EXPECT_FLOAT_EQ(i.w, 380.0f);
    EXPECT_FLOAT_EQ(i.h, 180.0f);
    UiRect b = badge.CanvasBounds();
    EXPECT_FLOAT_EQ(b.xMax(), 450.0f + 380.0f - 5.0f);
    EXPECT_FLOAT_EQ(b.yMax(), 270.0f + 180.0f - 5.0f);

    // The stretched child follows its parent's size; a pivot change keeps the margin.
    panel.sizeDelta = {600, 300};
    inner.pivot = {0, 1};
    inner.Stretch(10.0f);
    UiRect i2 = inner.CanvasBounds();
    EXPECT_FLOAT_EQ(i2.w, 580.0f);
    EXPECT_FLOAT_EQ(i2.x, 340.0f + 10.0f);
    EXPECT_FLOAT_EQ(i2.yMax(), 210.0f + 300.0f - 10.0f);
}

TEST(RectTransformTest, ScaleAndRotationAreAppliedAboutThePivot) {
    UiFixture ui;
    auto& rt = RectTransform::Of(ui.Widget("Arrow", ui.canvasObject, {0, 0}, {100, 100}, {40, 20}));
    rt.pivot = {0.5f, 0.5f};
    rt.transform().SetLocalScale({2, 2, 1});
    UiRect r = rt.CanvasBounds();
    EXPECT_FLOAT_EQ(r.w, 80.0f);
    EXPECT_FLOAT_EQ(r.center().x, 100.0f);  // the pivot (0.5) stays put

    rt.transform().SetLocalScale({1, 1, 1});
    rt.transform().SetLocalRotation(90.0f);
    UiRect rotated = rt.CanvasBounds();
    EXPECT_NEAR(rotated.w, 20.0f, 1e-4f);
    EXPECT_NEAR(rotated.h, 40.0f, 1e-4f);
    // Screen hit test follows the rotation: (100, 100 + 15) in canvas units is inside the
    // rotated rectangle, (100 + 15, 100) is not.
    EXPECT_TRUE(rt.ContainsScreenPoint(ui.canvas.CanvasToScreen({100, 115})));
    EXPECT_FALSE(rt.ContainsScreenPoint(ui.canvas.CanvasToScreen({115, 100})));

    // A zero scale cannot be inverted: nothing is hit and nothing breaks.
    rt.transform().SetLocalScale({0, 0, 1});
    Vector2 local;
    EXPECT_FALSE(rt.ScreenToLocal({640, 360}, local));
    EXPECT_FALSE(rt.ContainsScreenPoint(ui.canvas.CanvasToScreen({100, 100})));
}

TEST(RectTransformTest, SetScreenPositionPutsThePivotUnderThePointer) {
    UiFixture ui(2560, 1440);  // scale factor 2
    auto& row = RectTransform::Of(ui.Widget("Row", ui.canvasObject, {0.5f, 0}, {0, 60}, {600, 100}));
    auto& button = RectTransform::Of(ui.Widget("Shot", row.gameObject(), {0, 0.5f}, {50, 0}, {80, 80}));
    button.pivot = {0.5f, 0.5f};
    Vector2 pointer{1900, 300};
    button.SetScreenPosition(pointer);
    Vector2 centre = UiPointer::ScreenPoint(button);
    EXPECT_NEAR(centre.x, pointer.x, 0.01f);
    EXPECT_NEAR(centre.y, pointer.y, 0.01f);
    EXPECT_NEAR(button.ScreenBounds().w, 160.0f, 0.01f);
}

} // namespace
} // namespace fern::engine
