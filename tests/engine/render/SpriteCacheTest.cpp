#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    // Declaration order matters: the renderer is initialised from the folder and the cache
    // reference from the renderer. Destruction runs in reverse, so the folder outlives the
    // renderer that uses it.
    test::SpriteFolder folder;
    std::unique_ptr<SdlRenderer> renderer = folder.Headless();
    SpriteCache& cache = renderer->sprites();
};

TEST_F(SpriteCacheTest, MissingSpriteGivesPlaceholderAndOneWarningNamingIt) {
    // Must exist before the first request, or the warning would go uncounted.
    LogCapture log;
    Sprite& first = renderer->GetSprite("units/ghost.svg");
    Sprite& again = renderer->GetSprite("units/ghost.svg");
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(first, {0, 0, 64, 64});
    renderer->DrawSprite(again, {64, 0, 64, 64});
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(first.isPlaceholder());
    EXPECT_EQ(first.size(), (Vector2{SpriteCache::placeholderSize, SpriteCache::placeholderSize}));
    // Two requests and two draws still give one warning, because the second request returns the
    // placeholder already made for that path.
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "units/ghost.svg"));
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    // Visible: magenta and black squares.
    EXPECT_TRUE(test::Near(renderer->PixelAt(4, 4), 255, 0, 255));
    // Both samples lie inside the first 64-pixel draw, so they show two differently coloured
    // squares of one placeholder.
    EXPECT_TRUE(test::Near(renderer->PixelAt(36, 4), 0, 0, 0));
}

TEST_F(SpriteCacheTest, UnreadableFilesAreAlsoPlaceholders) {
    folder.Write("broken.png", "not a png at all");
    folder.Write("broken.svg", "<html>no svg here</html>");
    LogCapture log;
    EXPECT_TRUE(renderer->GetSprite("broken.png").isPlaceholder());
    EXPECT_TRUE(renderer->GetSprite("broken.svg").isPlaceholder());
    // These files exist but their content does not load, and each is reported under its own name.
    EXPECT_EQ(log.Count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "broken.png"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "broken.svg"));
}

TEST_F(SpriteCacheTest, SvgWorldSizeIsItsIntrinsicSize) {
    folder.Write("a.svg", test::SolidSvg(200, 100, "#00ff00"));
    // This SVG has no width or height attribute, so its size can only come from the viewBox.
    folder.Write("viewbox.svg", test::SplitSvg(64, 32));
    folder.Write("units.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"48pt\"><rect width=\"10\" "
                 "height=\"10\"/></svg>");
    EXPECT_EQ(renderer->GetSprite("a.svg").size(), (Vector2{200, 100}));
    EXPECT_EQ(renderer->GetSprite("viewbox.svg").size(), (Vector2{64, 32}));
    // CSS units become pixels at 96 per inch: 1in is 96, and 48pt is 48 * 96 / 72 = 64.
    EXPECT_EQ(renderer->GetSprite("units.svg").size(), (Vector2{96, 64}));
    folder.WritePng("b.png", 30, 20, 0xFF336699u);
    Sprite& png = renderer->GetSprite("b.png");
    EXPECT_FALSE(png.isVector());
    EXPECT_EQ(png.size(), (Vector2{30, 20}));
}

TEST_F(SpriteCacheTest, SvgRasterisedOnceAtItsDrawnSizeAndCached) {
    folder.Write("unit.svg", test::SolidSvg(100, 50, "#ff0000"));
    Sprite& s = renderer->GetSprite("unit.svg");
    EXPECT_EQ(s.rasterizeCount(), 0);  // nothing drawn yet

    renderer->BeginFrame({0, 0, 0, 1});
    for (int frame = 0; frame < 5; ++frame) renderer->DrawSprite(s, {10, 10, 150, 75});
    // Five draws at one size share a single raster, made by the first of them.
    EXPECT_EQ(s.rasterizeCount(), 1);
    const Texture& t = renderer->SpriteTexture(s, {150, 75});
    EXPECT_EQ(t.width(), 150);  // at the drawn size, not the intrinsic one
    EXPECT_EQ(t.height(), 75);

    // Small changes of size (an animation's squash) reuse it...
    renderer->DrawSprite(s, {10, 10, 170, 85});
    // Against the 150-wide raster, 170 is a factor of about 1.13 and 90 is 0.6. Both lie within
    // the 0.5 to 1.25 range that RasterFitRule checks.
    renderer->DrawSprite(s, {10, 10, 90, 45});
    EXPECT_EQ(s.rasterizeCount(), 1);
    // ...growing a lot rasterises again, and both stay cached.
    renderer->DrawSprite(s, {0, 0, 300, 150});
    renderer->DrawSprite(s, {0, 0, 150, 75});
    renderer->DrawSprite(s, {0, 0, 300, 150});
    // 300 is twice 150, beyond the 1.25 limit, so it costs one more raster. The two draws after it
    // find a fitting one and add nothing.
    EXPECT_EQ(s.rasterizeCount(), 2);
    EXPECT_TRUE(test::Near(renderer->PixelAt(100, 50), 255, 0, 0));
}

TEST_F(SpriteCacheTest, AnUnusedRasterisationGivesItsPixelsBackAndComesBackTheSame) {
    // A disc, whose soft edge shows whether a drawing was scaled from the 100-pixel raster.
    const std::string disc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                             "<circle cx=\"50\" cy=\"50\" r=\"47\" fill=\"#33cc66\"/></svg>";
    folder.Write("disc.svg", disc);
    auto warm = folder.Headless();  // draws it every frame: never gives anything back
    Sprite& cold = renderer->GetSprite("disc.svg");
    Sprite& kept = warm->GetSprite("disc.svg");
    const ScreenRect at100{10, 10, 100, 100}, at110{10, 10, 110, 110};
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(cold, at100);
    const std::uint64_t idle = SpriteCache::kPixelsKeptFrames + 60;
    for (std::uint64_t i = 0; i <= idle; ++i) {
        warm->BeginFrame({0, 0, 0, 1});
        warm->DrawSprite(kept, at100);
    }
    for (std::uint64_t i = 0; i < idle; ++i) renderer->BeginFrame({0, 0, 0, 1});
    EXPECT_EQ(cache.pixelBytes(), 0u);

    // Drawn a little larger, it comes from the 100-pixel rasterisation again, as in the cache
    // that kept it.
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(cold, at110);
    warm->BeginFrame({0, 0, 0, 1});
    warm->DrawSprite(kept, at110);
    EXPECT_EQ(cold.rasterizeCount(), 2);
    EXPECT_EQ(kept.rasterizeCount(), 1);
    for (int y = 0; y < 130; y += 3)
        for (int x = 0; x < 130; x += 3) {
            Color a = renderer->PixelAt(x, y), b = warm->PixelAt(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << "," << y;
        }

    // Unused for a minute it is forgotten: then it is made at the size it is drawn at.
    for (std::uint64_t i = 0; i < SpriteCache::kRasterKeptFrames + 60; ++i) renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(cold, at110);
    EXPECT_EQ(cold.rasterizeCount(), 3);
    EXPECT_EQ(renderer->SpriteTexture(cold, {110, 110}).width(), 110);
}

TEST_F(SpriteCacheTest, AScaledCopyGivesItsPixelsBackEarlyAndComesBackTheSame) {
    const std::string disc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                             "<circle cx=\"50\" cy=\"50\" r=\"47\" fill=\"#cc3366\"/></svg>";
    folder.Write("disc.svg", disc);
    auto warm = folder.Headless();
    Sprite& cold = renderer->GetSprite("disc.svg");
    Sprite& kept = warm->GetSprite("disc.svg");
    const ScreenRect at100{10, 10, 100, 100}, at112{10, 10, 112, 112};
    // The 100-pixel raster, then a size asked for in two frames: a scaled copy is made.
    for (SdlRenderer* r : {renderer.get(), warm.get()}) {
        Sprite& s = r == renderer.get() ? cold : kept;
        r->BeginFrame({0, 0, 0, 1});
        r->DrawSprite(s, at100);
        for (int i = 0; i < 2; ++i) {
            r->BeginFrame({0, 0, 0, 1});
            r->DrawSprite(s, at112);
        }
    }
    const std::size_t withCopy = cache.pixelBytes();
    // A second and a half later (the copy is still known, but unused) its pixels are gone...
    for (int i = 0; i < 90; ++i) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(cold, at100);
        warm->BeginFrame({0, 0, 0, 1});
        warm->DrawSprite(kept, at100);
        warm->DrawSprite(kept, at112);
    }
    EXPECT_LT(cache.pixelBytes(), withCopy);
    // ...and asked for again it is the same copy as in the cache that kept using it.
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(cold, at112);
    warm->BeginFrame({0, 0, 0, 1});
    warm->DrawSprite(kept, at112);
    EXPECT_EQ(cache.pixelBytes(), withCopy);
    for (int y = 0; y < 130; y += 3)
        for (int x = 0; x < 130; x += 3) {
            Color a = renderer->PixelAt(x, y), b = warm->PixelAt(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << "," << y;
        }
}

TEST_F(SpriteCacheTest, APictureGrowingThroughSizesKeepsOnlyTheCopiesOfItsLastFrames) {
    // A window popping up: each size asked for in two frames gets a scaled copy. The sizes it
    // passed leave no pixels behind once it has moved on; the copies it is drawn at stay.
    folder.Write("window.svg", test::SolidSvg(200, 100, "#3366cc"));
    Sprite& window = renderer->GetSprite("window.svg");
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(window, {0, 0, 200, 100});
    const std::size_t rasterOnly = cache.pixelBytes();
    for (int width = 210; width <= 240; width += 6)
        for (int twice = 0; twice < 2; ++twice) {
            renderer->BeginFrame({0, 0, 0, 1});
            renderer->DrawSprite(window, {0, 0, static_cast<float>(width), width / 2.f});
        }
    const std::size_t copyAt240 = 240u * 120u * 4u, copyAt234 = 234u * 117u * 4u;
    EXPECT_LE(cache.pixelBytes(), rasterOnly + copyAt240 + copyAt234);
    for (std::uint64_t frame = 0; frame <= SpriteCache::kVariantPixelsKeptFrames; ++frame) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(window, {0, 0, 240, 120});
    }
    EXPECT_EQ(cache.pixelBytes(), rasterOnly + copyAt240);
}

/// A 1000x600 picture of tiles, each of its own colour, with soft-edged discs across the
/// tiles' edges and a transparent band at the bottom: a misplaced or missing pixel shows.
std::string TiledSvg() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"600\">";
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 10; ++col) {
            char fill[8];
            std::snprintf(fill, sizeof fill, "#%02x%02x%02x", 20 + col * 23, 30 + row * 45, (col * 7 + row * 31) % 256);
            svg += "<rect x=\"" + std::to_string(col * 100) + "\" y=\"" + std::to_string(row * 100) +
                   "\" width=\"100\" height=\"100\" fill=\"" + fill + "\"/>";
            svg += "<circle cx=\"" + std::to_string(col * 100 + 3) + "\" cy=\"" + std::to_string(row * 100 + 7) +
                   "\" r=\"31.5\" fill=\"#ffffff\" fill-opacity=\"0.6\"/>";
        }
    return svg + "</svg>";
}

TEST_F(SpriteCacheTest, ALargePictureKeepsThePartDrawnAndDrawsAsTheWholeOne) {
    folder.Write("sky.svg", TiledSvg());
    auto view = folder.Headless(200, 120);
    auto whole = folder.Headless(1000, 600);  // shows all of it: keeps all of it
    Sprite& seen = view->GetSprite("sky.svg");
    Sprite& all = whole->GetSprite("sky.svg");
    const std::size_t wholeBytes = 1000u * 600u * 4u;
    struct Step {
        const char* what;
        int x, y;         // where the view's corner is on the picture
        bool mirrored;
        int rasterised;   // how often the view's cache has rasterised it by then
    };
    const Step steps[] = {
        {"first drawn", 400, 200, false, 1},
        {"a shake inside the margin", 420, 180, false, 1},
        {"panned beyond it", 700, 300, false, 2},
        {"back inside the part kept", 450, 250, false, 2},
        {"mirrored, the same part", 330, 200, true, 2},
        {"over its bottom edge, inside what it grew to", 500, 400, false, 2},
        {"only its transparent band and beyond", 100, 510, false, 2},
        {"panned the other way", 100, 250, false, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        QuadStyle style;
        style.flipX = step.mirrored;
        whole->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        whole->DrawSprite(all, {0, 0, 1000, 600}, style);
        view->BeginFrame({0.1f, 0.2f, 0.3f, 1});
        view->DrawSprite(seen, {static_cast<float>(-step.x), static_cast<float>(-step.y), 1000, 600}, style);
        EXPECT_EQ(seen.rasterizeCount(), step.rasterised);
        EXPECT_LT(view->sprites().pixelBytes(), step.rasterised == 1 ? wholeBytes / 4 : wholeBytes);
        for (int y = 0; y < 120 && step.y + y < 600; ++y)
            for (int x = 0; x < 200; ++x) {
                Color a = view->PixelAt(x, y), b = whole->PixelAt(step.x + x, step.y + y);
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << "," << y;
            }
    }
    EXPECT_EQ(whole->sprites().pixelBytes(), wholeBytes);
    // Asked for its whole pixels (a texture), it has them all again, and keeps them.
    EXPECT_EQ(view->SpriteTexture(seen, {1000, 600}).width(), 1000);
    view->BeginFrame({0, 0, 0, 1});
    view->DrawSprite(seen, {-400, -200, 1000, 600});
    EXPECT_EQ(seen.rasterizeCount(), 4);
    EXPECT_EQ(view->sprites().pixelBytes(), wholeBytes);
}

TEST_F(SpriteCacheTest, TwoTilesOfALargePictureShowingMostOfItKeepItWholeAfterAFewRasterisations) {
    // A background's hills: one picture drawn twice side by side, each tile showing another
    // side of it. The parts shown together are most of it: it stays whole instead of being cut
    // to one tile's part and rasterised again for the other in every frame.
    folder.Write("hills.svg", TiledSvg());
    auto view = folder.Headless(600, 600);
    Sprite& hills = view->GetSprite("hills.svg");
    std::vector<Color> first;
    for (int frame = 0; frame < 30; ++frame) {
        view->BeginFrame({0, 0, 0, 1});
        view->DrawSprite(hills, {-700, 0, 1000, 600});
        view->DrawSprite(hills, {300, 0, 1000, 600});
        if (frame == 0)
            for (int x = 0; x < 600; x += 7) first.push_back(view->PixelAt(x, 250));
    }
    EXPECT_LE(hills.rasterizeCount(), 2);
    EXPECT_EQ(view->sprites().pixelBytes(), 1000u * 600u * 4u);
    for (int x = 0, i = 0; x < 600; x += 7, ++i) {
        Color c = view->PixelAt(x, 250);
        ASSERT_TRUE(c.r == first[i].r && c.g == first[i].g && c.b == first[i].b) << "at " << x;
    }
}

TEST_F(SpriteCacheTest, PartOfASpriteFillsItsRectangle) {
    // An image fill: the left 50% of the picture drawn into the left half of its box.
    folder.Write("split.svg", test::SplitSvg(80, 40));
    Sprite& s = renderer->GetSprite("split.svg");
    QuadStyle half;
    // The source rectangle is in fractions of the picture, so a width of 0.5 selects the red 40 of
    // its 80 pixels.
    half.source = {0.0f, 0.0f, 0.5f, 1.0f};
    for (int frame = 0; frame < 3; ++frame) {  // first a scaled draw, then the kept size
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(s, {0, 0, 40, 40}, half);
        // If the whole picture were squeezed into the 40-pixel box, blue would begin at x = 20, so
        // red here proves that only the left half was used.
        EXPECT_TRUE(test::Near(renderer->PixelAt(20, 20), 255, 0, 0));
        EXPECT_TRUE(test::Near(renderer->PixelAt(50, 20), 0, 0, 0));
    }
    // Mirrored, it is still that part of the picture (mirrored in its box), as with textures.
    half.flipX = true;
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(s, {0, 0, 40, 40}, half);
    // Blue would mean that the flip had picked the opposite half of the picture instead of
    // mirroring the chosen one.
    EXPECT_TRUE(test::Near(renderer->PixelAt(20, 20), 255, 0, 0));
    renderer->DrawTexture(renderer->SpriteTexture(s, {80, 40}), {40, 0, 40, 40}, half);
    EXPECT_TRUE(test::Near(renderer->PixelAt(60, 20), 255, 0, 0));
}

TEST_F(SpriteCacheTest, RasterFitRule) {
    // The first number is the raster's size and the second the drawn size. Both limits are
    // inclusive: 125 and 50 pass, 126 and 49 fail.
    EXPECT_TRUE(SpriteCache::RasterFits(100, 100));
    EXPECT_TRUE(SpriteCache::RasterFits(100, 125));
    EXPECT_FALSE(SpriteCache::RasterFits(100, 126));
    EXPECT_TRUE(SpriteCache::RasterFits(100, 50));
    EXPECT_FALSE(SpriteCache::RasterFits(100, 49));
}

TEST_F(SpriteCacheTest, SpritesSurviveAHeadlessResize) {
    folder.Write("unit.svg", test::SolidSvg(40, 40, "#0000ff"));
    Sprite& s = renderer->GetSprite("unit.svg");
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(s, {0, 0, 40, 40});
    renderer->Resize(100, 400);
    EXPECT_EQ(renderer->width(), 100);
    EXPECT_EQ(renderer->height(), 400);
    renderer->BeginFrame({0, 0, 0, 1});
    // y = 300 lies below the original height of 180, so this draw is visible only if the target
    // really grew.
    renderer->DrawSprite(renderer->GetSprite("unit.svg"), {0, 300, 40, 40});
    // References handed out before the resize stay valid: the same path still yields the same
    // object.
    EXPECT_EQ(&renderer->GetSprite("unit.svg"), &s);
    EXPECT_TRUE(test::Near(renderer->PixelAt(20, 320), 0, 0, 255));
    // A zero dimension is refused with an exception.
    EXPECT_THROW(renderer->Resize(0, 10), GameError);
}

} // namespace
} // namespace fern::engine
