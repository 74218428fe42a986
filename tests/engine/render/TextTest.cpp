/*
 * Text is drawn or measured through a headless renderer, and the tests look for lit pixels in
 * regions instead of comparing exact glyphs, which leaves room for differences between fonts.
 * Alignment, wrapping and world-space text use the default font files. The font tests replace
 * those lists with paths that do not exist, to force the fallback or to leave no font at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

/// Whether any pixel of the rectangle is brighter than the black background.
bool AnyInk(SdlRenderer& r, int x0, int y0, int x1, int y1) {
    // The end coordinates are exclusive, so (200, 100) covers a 200 by 100 target without reading
    // past it. Only red is examined, so ink without red would go unnoticed.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (r.PixelAt(x, y).r > 0.3f) return true;
    return false;
}

// Lets a test decide which font files the renderer can find. The lists are taken by value, so the
// caller's own copy is unaffected by the move.
std::unique_ptr<SdlRenderer> WithFonts(const test::SpriteFolder& folder, FontLibrary::Files files) {
    SdlRendererOptions options;
    options.spriteRoot = folder.Path();
    options.fonts = std::move(files);
    return SdlRenderer::Headless(200, 100, std::move(options));
}

class TextTest : public ::testing::Test {
protected:
    test::SpriteFolder folder;
};

TEST_F(TextTest, DrawsInsideItsBoxAsAligned) {
    auto r = folder.Headless(200, 100);
    TextStyle style;
    style.size = 20;
    style.align = TextAlign::Left;
    style.verticalAlign = TextVAlign::Top;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Hello", style, {0, 0, 200, 100});
    EXPECT_TRUE(AnyInk(*r, 0, 0, 60, 30));
    // The untested bands, columns 60 to 100 and rows 30 to 40, are slack for fonts of different
    // widths and heights.
    EXPECT_FALSE(AnyInk(*r, 100, 0, 200, 100));
    EXPECT_FALSE(AnyInk(*r, 0, 40, 200, 100));

    style.align = TextAlign::Right;
    style.verticalAlign = TextVAlign::Bottom;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Hello", style, {0, 0, 200, 100});
    EXPECT_TRUE(AnyInk(*r, 140, 70, 200, 100));
    EXPECT_FALSE(AnyInk(*r, 0, 0, 100, 100));
}

TEST_F(TextTest, MeasureGrowsWithTextAndWrapsToWidth) {
    auto r = folder.Headless();
    TextStyle style;
    style.size = 24;
    Vector2 one = r->MeasureText("Apples", style);
    Vector2 two = r->MeasureText("Apples Apples", style);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_FLOAT_EQ(two.y, one.y);
    // Empty text has no height either, not even that of one line.
    EXPECT_EQ(r->MeasureText("", style), (Vector2{}));

    style.wrap = true;
    // One and a half words of width hold one "Apples" but not two, so each word lands on its own
    // line.
    Vector2 wrapped = r->MeasureText("Apples Apples Apples", style, one.x * 1.5f);
    EXPECT_LE(wrapped.x, one.x * 1.5f);
    EXPECT_GT(wrapped.y, one.y * 2.5f);  // three lines
    // A line break in the text starts a new line without any width being given.
    Vector2 lines = r->MeasureText("a\nb", style);
    EXPECT_GT(lines.y, one.y * 1.5f);
}

TEST_F(TextTest, GlyphsQuicksandLacksComeFromTheFallback) {
    FontLibrary fonts;
    // The comparison below needs the primary font, so a machine without it skips the test instead
    // of failing.
    if (!fonts.Primary(FontWeight::Regular, 20).font) GTEST_SKIP() << "Quicksand is not installed";
    const auto& primary = fonts.Primary(FontWeight::Regular, 20);
    const auto& forArrow = fonts.ForCodepoint(FontWeight::Regular, 20, 0x2192);  // →
    // Addresses are compared, not contents: a character the primary font has must return the very
    // same entry, and the arrow a different one.
    EXPECT_NE(&forArrow, &primary);
    EXPECT_EQ(&fonts.ForCodepoint(FontWeight::Regular, 20, 'A'), &primary);

    auto r = folder.Headless();
    TextStyle style;
    style.size = 20;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("5 → 6 ★", style, {0, 0, 200, 100});
    EXPECT_TRUE(AnyInk(*r, 0, 0, 200, 100));
}

TEST_F(TextTest, OnlyTheFallbackInstalledStillDraws) {
    FontLibrary::Files onlyDejaVu = FontLibrary::SystemFiles();
    // Starts from the system lists and spoils only the primary ones, so the fallback entries stay
    // usable.
    for (auto& list : onlyDejaVu.primary) list = {"/nonexistent/Quicksand.ttf"};
    auto r = WithFonts(folder, onlyDejaVu);
    LogCapture log;
    TextStyle style;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Score 42", style, {0, 0, 200, 100});
    EXPECT_TRUE(AnyInk(*r, 0, 0, 200, 100));
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(TextTest, NoFontAtAllLogsOnceAndDrawsNothing) {
    FontLibrary::Files none;
    for (int i = 0; i < 4; ++i) {
        none.primary[i] = {"/nonexistent/a.ttf"};
        none.fallback[i] = {"/nonexistent/b.ttf"};
    }
    auto r = WithFonts(folder, none);
    // Capture starts after the renderer is built, so the error counted below comes from the text
    // calls.
    LogCapture log;
    TextStyle style;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Hello", style, {0, 0, 200, 100});
    r->DrawText("Again", style, {0, 0, 200, 100});
    EXPECT_EQ(r->MeasureText("Hello", style), (Vector2{}));
    EXPECT_FALSE(AnyInk(*r, 0, 0, 200, 100));
    // Two draws and one measurement share a single error instead of reporting one each.
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
}

TEST_F(TextTest, WorldTextFollowsCameraZoom) {
    test::CameraScene world;
    auto r = folder.Headless(200, 100);
    GameObject& o = world.scene.CreateGameObject("label");
    auto& text = o.AddComponent<TextRenderer>();
    text.text = "99";
    text.fontSize = 10;
    text.alignment = TextAlign::Left;
    // Two pixels per unit: a 10-unit font is 20 pixels, starting at the anchor.
    DrawContext context{*r, {2.0f, {100, 50}}, {-50, -25}, {50, 25}};
    r->BeginFrame({0, 0, 0, 1});
    text.Draw(context);
    // The label stands at the world origin, which the context maps to pixel (100, 50).
    // Left-aligned ink therefore runs rightwards from x = 100, and stopping the empty check at 98
    // allows for soft glyph edges.
    EXPECT_TRUE(AnyInk(*r, 100, 40, 130, 60));
    EXPECT_FALSE(AnyInk(*r, 0, 0, 98, 100));
    Vector2 min, max;
    ASSERT_TRUE(text.GetWorldBounds(*r, min, max));
    // Bounds are in world units, so the two digits of a 10-unit font must reach from the anchor to
    // at least 10.
    EXPECT_LE(min.x, 0.0f);
    EXPECT_GE(max.x, 10.0f);
}

} // namespace
} // namespace fern::engine
