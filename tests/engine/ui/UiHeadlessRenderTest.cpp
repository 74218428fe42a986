#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRenderPass.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

// The UI through the real (software) renderer: what the headless screenshots show.
TEST(UiHeadlessRenderTest, WidgetsReachThePixels) {
    test::UiFixture ui(320, 180);  // canvas 1280x720 at a quarter scale
    auto renderer = SdlRenderer::Headless(320, 180);
    RenderSystem renderSystem(*renderer);
    renderSystem.clearColor = {0, 0, 0, 1};
    UiRenderPass pass(renderSystem);

    // A red panel in the bottom-left quarter of the canvas, with a green pie over its left
    // half filled a quarter clockwise from the top (so its top-right part).
    Image& panel = ui.Widget("Panel", ui.canvasObject, {0, 0}, {0, 0}, {640, 360}).AddComponent<Image>();
    panel.color = {1, 0, 0, 1};
    Image& pie = ui.Widget("Pie", ui.canvasObject, {0, 0}, {0, 0}, {320, 360}).AddComponent<Image>();
    pie.color = {0, 1, 0, 1};
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = Image::RadialTop;
    pie.SetFillAmount(0.25f);
    // A masked blue bar sticking out of a small view at the top right.
    auto& view = ui.Widget("View", ui.canvasObject, {1, 1}, {0, 0}, {200, 200});
    view.AddComponent<RectMask2D>();
    Image& bar = ui.Widget("Bar", view, {0, 0}, {-200, 0}, {800, 200}).AddComponent<Image>();
    bar.color = {0, 0, 1, 1};

    ASSERT_TRUE(renderSystem.DrawFrame());
    auto is = [&](int x, int y, Color want) {
        Color c = renderer->PixelAt(x, y);
        return std::abs(c.r - want.r) < 0.05f && std::abs(c.g - want.g) < 0.05f && std::abs(c.b - want.b) < 0.05f;
    };
    EXPECT_TRUE(is(120, 170, {1, 0, 0, 1}));  // the panel, right of the pie
    EXPECT_TRUE(is(60, 100, {0, 1, 0, 1}));   // the pie's filled top-right quarter
    EXPECT_TRUE(is(20, 170, {1, 0, 0, 1}));   // its unfilled bottom-left: the panel shows
    EXPECT_TRUE(is(200, 40, {0, 0, 0, 1}));   // nothing drawn there
    EXPECT_TRUE(is(300, 20, {0, 0, 1, 1}));   // the bar inside the view
    EXPECT_TRUE(is(250, 20, {0, 0, 0, 1}));   // the bar outside the view is clipped
}

} // namespace
} // namespace fern::engine
