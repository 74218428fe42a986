#include <gtest/gtest.h>

#include <vector>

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

/// Every pixel of the headless screen, for comparing two drawings.
std::vector<Color> Pixels(SdlRenderer& r) {
    std::vector<Color> out;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) out.push_back(r.PixelAt(x, y));
    return out;
}

bool SamePixels(const std::vector<Color>& a, const std::vector<Color>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) return false;
    return true;
}

TextStyle Wrapped(float size) {
    TextStyle style;
    style.size = size;
    style.wrap = true;
    return style;
}

TEST_F(TextTest, MeasuringKeepsNoPixelsAndTheDrawingIsTheSame) {
    // A label shrinking to fit measures itself at several sizes: only the drawn one keeps pixels.
    auto measured = folder.Headless(200, 100);
    auto direct = folder.Headless(200, 100);
    const TextStyle style = Wrapped(22);
    const char* text = "Apples 12 → 13";
    Vector2 sizes[3];
    for (int i = 0; i < 3; ++i) {
        TextStyle at = style;
        at.size = 18.f + 2.f * i;
        sizes[i] = measured->MeasureText(text, at, 120.f);
        EXPECT_GT(sizes[i].x, 0.f);
    }
    EXPECT_EQ(measured->texts().pixelBytes(), 0u);

    measured->BeginFrame({0, 0, 0, 1});
    measured->DrawText(text, style, {0, 0, 120, 100});
    direct->BeginFrame({0, 0, 0, 1});
    direct->DrawText(text, style, {0, 0, 120, 100});
    EXPECT_GT(measured->texts().pixelBytes(), 0u);
    EXPECT_TRUE(SamePixels(Pixels(*measured), Pixels(*direct)));
    // The size measured without pixels is the size of the drawn text.
    EXPECT_EQ(direct->MeasureText(text, style, 120.f), measured->MeasureText(text, style, 120.f));
    EXPECT_EQ(sizes[2], direct->MeasureText(text, style, 120.f));
}

TEST_F(TextTest, ALargeTextOfAGrowingBoxKeepsOnlyItsLastWidthsAndComesBackTheSame) {
    // A speech bubble popping up wraps its text at a new width in nearly every frame; the
    // widths it passed through go within a few frames, the one it settles at stays, and one
    // laid out again draws the pixels it had. A small label pulsing through its widths (a
    // counter, again and again) keeps them all: laying it out anew costs more than it holds.
    struct Case {
        const char* text;
        float size;
        bool passes;  // its passing widths go
    };
    for (const Case& c : {Case{"Spitty joins your herd! She spits from afar, behind Snappy.", 22, true},
                          Case{"/100", 12, false}}) {
        SCOPED_TRACE(c.text);
        auto growing = folder.Headless(200, 300);
        auto direct = folder.Headless(200, 300);
        const TextStyle style = Wrapped(c.size);
        for (int width = 100; width < 140; width += 4) {
            growing->BeginFrame({0, 0, 0, 1});
            growing->DrawText(c.text, style, {0, 0, static_cast<float>(width), 300});
            if (c.passes) {
                EXPECT_LE(growing->texts().size(), TextCache::passingKeepFrames + 1) << "at " << width;
            }
        }
        for (int frame = 0; frame < 10; ++frame) {
            growing->BeginFrame({0, 0, 0, 1});
            growing->DrawText(c.text, style, {0, 0, 140, 300});
        }
        EXPECT_EQ(growing->texts().size(), c.passes ? 1u : 11u);
        // Settled, it stays while unused for longer than a passing width does.
        for (std::uint64_t frame = 0; frame <= TextCache::passingKeepFrames + 1; ++frame)
            growing->BeginFrame({0, 0, 0, 1});
        EXPECT_EQ(growing->texts().size(), c.passes ? 1u : 11u);

        growing->BeginFrame({0, 0, 0, 1});
        growing->DrawText(c.text, style, {0, 0, 112, 300});
        direct->BeginFrame({0, 0, 0, 1});
        direct->DrawText(c.text, style, {0, 0, 112, 300});
        EXPECT_TRUE(SamePixels(Pixels(*growing), Pixels(*direct)));
    }
}

TEST_F(TextTest, OneOpenFontPerFileServesEverySizeAsAFontOpenedAtThatSize) {
    // One renderer draws at three sizes in turn (the shared font changes size twice before the
    // last text); each text must come out as from a renderer that only ever drew that size.
    auto shared = folder.Headless(240, 120);
    const char* text = "Gate 3 → 4";
    TextStyle big, small, odd;
    big.size = 30;
    small.size = 14;
    odd.size = 23;
    shared->BeginFrame({0, 0, 0, 1});
    shared->DrawText(text, big, {0, 0, 240, 40});
    shared->DrawText(text, small, {0, 40, 240, 40});
    shared->DrawText(text, odd, {0, 80, 240, 40});
    EXPECT_LE(shared->fonts().openCount(), 2) << "Quicksand and DejaVu, each once";

    auto fresh = folder.Headless(240, 120);
    fresh->BeginFrame({0, 0, 0, 1});
    fresh->DrawText(text, odd, {0, 80, 240, 40});
    // Only the last box is compared: the others are empty on the fresh screen.
    bool same = true;
    for (int y = 80; y < 120 && same; ++y)
        for (int x = 0; x < 240; ++x) {
            Color a = shared->PixelAt(x, y), b = fresh->PixelAt(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                same = false;
                break;
            }
        }
    EXPECT_TRUE(same);
    EXPECT_TRUE(AnyInk(*fresh, 0, 80, 240, 120));
    EXPECT_EQ(shared->MeasureText(text, small), fresh->MeasureText(text, small));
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
