#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/RotatedSpriteCache.h"
#include "engine/render/Sprite.h"

namespace fern::engine {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Solid(int w, int h, Uint32 argb) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, argb);
    return s;
}

TEST(RotatedSpriteCacheTest, KeepsItsPixelsUnderTheCapDroppingTheLeastRecentlyUsed) {
    SurfacePtr pixels = Solid(32, 32, 0xFFFF0000u);
    // Room for a handful of turned 32x32 pictures only.
    RotatedSpriteCache cache(64 * 1024);
    RotatedSpriteCache::Key first{pixels.get(), 32, 32, 0, 5};
    ASSERT_NE(cache.Make(first, pixels.get(), false), nullptr);
    for (int step = 6; step < 60; ++step) {
        // Touching the first keeps it in; everything else cycles through.
        ASSERT_NE(cache.Find(first, false), nullptr) << step;
        ASSERT_NE(cache.Make({pixels.get(), 32, 32, 0, step}, pixels.get(), step % 2 == 0), nullptr);
        EXPECT_LE(cache.bytes(), cache.byteCap());
    }
    EXPECT_GT(cache.size(), 2u);
    EXPECT_LT(cache.size(), 20u);
    EXPECT_NE(cache.Find(first, false), nullptr);
    EXPECT_EQ(cache.Find({pixels.get(), 32, 32, 0, 6}, false), nullptr);  // oldest, untouched
    EXPECT_NE(cache.Find({pixels.get(), 32, 32, 0, 59}, false), nullptr);
    // Keys differ by size and mirroring too; a key is kept from its second request.
    RotatedSpriteCache::Key other{pixels.get(), 32, 31, 1, 59};
    EXPECT_EQ(cache.Find(other, false), nullptr);
    EXPECT_FALSE(cache.Admit(other));
    EXPECT_TRUE(cache.Admit(other));
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(RotatedSpriteCacheTest, AngleStepsWrapAroundTheTurn) {
    const float step = RotatedSpriteCache::stepDegrees;
    EXPECT_EQ(RotatedSpriteCache::StepOf(0.0f), 0);
    EXPECT_EQ(RotatedSpriteCache::StepOf(360.0f), 0);
    EXPECT_EQ(RotatedSpriteCache::StepOf(-step), RotatedSpriteCache::stepsPerTurn - 1);
    EXPECT_EQ(RotatedSpriteCache::StepOf(step * 10.4f), 10);
    EXPECT_EQ(RotatedSpriteCache::StepOf(720.0f + step * 3.0f), 3);
    EXPECT_EQ(RotatedSpriteCache::StepOf(std::nanf("")), 0);
}

/// Draws a half red, half blue sprite turned, as SDL turns it or through the cache, and
/// returns how many pixels of the area differ clearly from `reference` (null: none yet).
class TurnedDrawTest : public ::testing::Test {
protected:
    test::SpriteFolder folder;

    void SetUp() override { folder.Write("split.svg", test::SplitSvg(60, 30)); }

    SurfacePtr Draw(bool cached, const QuadStyle& style, int frames) {
        auto renderer = folder.Headless(160, 120);
        renderer->SetCacheTurnedSprites(cached);
        Sprite& sprite = renderer->GetSprite("split.svg");
        for (int i = 0; i < frames; ++i) {
            renderer->BeginFrame({0.1f, 0.6f, 0.1f, 1.0f});
            renderer->DrawSprite(sprite, {50, 45, 60, 30}, style);
            renderer->EndFrame();
        }
        SurfacePtr copy = Solid(160, 120, 0);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                Color c = renderer->PixelAt(x, y);
                auto b = [](float v) { return static_cast<Uint32>(std::lround(v * 255.0f)); };
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch)[x] =
                    (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
            }
        return copy;
    }

    /// Pixels where any channel differs by more than 48 (edges may differ by a pixel).
    static int Differing(SDL_Surface* a, SDL_Surface* b) {
        int count = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                Uint32 p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch)[x];
                Uint32 q = reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch)[x];
                for (int shift = 0; shift < 24; shift += 8) {
                    int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                    if (std::abs(d) > 48) {
                        ++count;
                        break;
                    }
                }
            }
        return count;
    }
};

TEST_F(TurnedDrawTest, CachedTurnedDrawMatchesSdlsTurn) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX;
        Color tint;
    };
    const Case cases[] = {
        {"plain", 33.0f, false, {1, 1, 1, 1}},
        {"mirrored", -71.0f, true, {1, 1, 1, 1}},
        {"tinted and half transparent", 120.0f, false, {1.0f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        QuadStyle style;
        style.rotation = c.rotation;
        style.flipX = c.flipX;
        style.tint = c.tint;
        SurfacePtr reference = Draw(false, style, 1);
        // The first frame turns straight onto the screen, the second keeps a turned copy, the
        // third draws that copy.
        for (int frames = 1; frames <= 3; ++frames) {
            SurfacePtr cached = Draw(true, style, frames);
            // The picture covers 1800 pixels; only its rim may differ (filtering, snapped angle).
            EXPECT_LT(Differing(reference.get(), cached.get()), 260) << c.name << ", frame " << frames;
        }
    }
    // A wrong turn direction or a lost mirror would differ over most of the picture.
    QuadStyle turned;
    turned.rotation = 33.0f;
    QuadStyle other = turned;
    other.rotation = -33.0f;
    EXPECT_GT(Differing(Draw(false, turned, 1).get(), Draw(true, other, 3).get()), 600);
}

TEST_F(TurnedDrawTest, CachedTurnedDrawSkipsWhatIsOffScreen) {
    auto renderer = folder.Headless(160, 120);
    renderer->SetCacheTurnedSprites(true);
    Sprite& sprite = renderer->GetSprite("split.svg");
    QuadStyle style;
    style.rotation = 45.0f;
    for (int i = 0; i < 3; ++i) {
        renderer->BeginFrame({0, 0, 0, 1});
        renderer->DrawSprite(sprite, {400, 45, 60, 30}, style);
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->turnedSprites().size(), 0u);
    EXPECT_EQ(renderer->turnedSprites().misses(), 0u);
}

} // namespace
} // namespace fern::engine
