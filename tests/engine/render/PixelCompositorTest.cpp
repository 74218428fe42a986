#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PixelTestSupport.h"
#include "engine/render/PixelCompositor.h"

namespace fern::engine {
namespace {

/// round(x / 255) for the blend's integer arithmetic, written independently of the code.
std::uint32_t RoundDiv255(std::uint32_t x) { return (2 * x + 255) / 510; }

/// The blend the game relies on: straight alpha "over" with colour and alpha modulation.
std::uint32_t ReferenceOver(std::uint32_t src, std::uint32_t dst, PixelTint t) {
    auto ch = [](std::uint32_t p, int shift) { return (p >> shift) & 0xFFu; };
    const std::uint32_t a = RoundDiv255(ch(src, 24) * t.a);
    const std::uint32_t mods[3] = {t.b, t.g, t.r};
    std::uint32_t out = RoundDiv255(255 * a + ch(dst, 24) * (255 - a)) << 24;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t c = RoundDiv255(ch(src, 8 * i) * mods[i]);
        out |= RoundDiv255(c * a + ch(dst, 8 * i) * (255 - a)) << (8 * i);
    }
    return out;
}

/// Draws with SDL's own software renderer: the look the compositor must keep.
Pixels DrawWithSdl(const Pixels& picture, int screenW, int screenH, std::uint32_t background, SDL_FRect dest,
                   double clockwiseDegrees, SDL_RendererFlip flip, PixelTint tint) {
    Pixels screen(screenW, screenH, background);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(screen.data.data(), screenW, screenH, 32, screenW * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.data.data()),
                                                             picture.width, picture.height, 32, picture.width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_FPoint centre{dest.w / 2, dest.h / 2};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dest, clockwiseDegrees, &centre, flip);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    return screen;
}

Pixels DrawWithCompositor(const Pixels& picture, int screenW, int screenH, std::uint32_t background, SDL_FRect dest,
                          double counterClockwiseDegrees, bool mirrorX, bool mirrorY, PixelTint tint) {
    Pixels screen(screenW, screenH, background);
    SourceMap map = SourceMap::ForRect(picture.width, picture.height, dest.x, dest.y, dest.w, dest.h, mirrorX, mirrorY,
                                       counterClockwiseDegrees, dest.x + dest.w / 2, dest.y + dest.h / 2);
    CompositeMapped(picture.Source(), screen.Target(), screen.All(), map, tint);
    return screen;
}

/// Pixels where any channel differs by more than 48: an edge pixel may land one pixel over.
int Differing(const Pixels& a, const Pixels& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            int d = static_cast<int>((a.data[i] >> shift) & 0xFF) - static_cast<int>((b.data[i] >> shift) & 0xFF);
            if (d > 48 || d < -48) {
                ++count;
                break;
            }
        }
    return count;
}

TEST(PixelCompositorTest, TurnedMirroredScaledAndTintedDrawsMatchSdlsOwn) {
    struct Case {
        const char* name;
        double degrees;  // counter-clockwise on screen, as the game gives it
        bool mirrorX, mirrorY;
        SDL_FRect dest;
        PixelTint tint;
    };
    const Case cases[] = {
        {"turned", 33.0, false, false, {50, 45, 60, 30}, {}},
        {"mirrored", -71.0, true, false, {50, 45, 60, 30}, {}},
        {"upside down", 200.0, false, true, {50, 45, 60, 30}, {}},
        {"tinted and half transparent", 120.0, false, false, {50, 45, 60, 30}, {255, 128, 128, 128}},
        {"scaled up", 10.0, false, false, {35, 38, 90, 45}, {}},
        {"scaled down", -15.0, true, false, {60, 50, 40, 20}, {}},
    };
    const Pixels picture = Split(60, 30);
    const std::uint32_t green = 0xFF1A991Au;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int flip = (c.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (c.mirrorY ? SDL_FLIP_VERTICAL : 0);
        Pixels sdl = DrawWithSdl(picture, 160, 120, green, c.dest, -c.degrees, static_cast<SDL_RendererFlip>(flip),
                                 c.tint);
        OnEveryPath([&] {
            Pixels ours = DrawWithCompositor(picture, 160, 120, green, c.dest, c.degrees, c.mirrorX, c.mirrorY, c.tint);
            // The picture covers up to 4000 pixels; only its rim may differ.
            EXPECT_LT(Differing(sdl, ours), 260);
        });
    }
    // A wrong turn direction or a lost mirror differs over much of the picture.
    Pixels sdl = DrawWithSdl(picture, 160, 120, green, {50, 45, 60, 30}, -33.0, SDL_FLIP_NONE, {});
    EXPECT_GT(Differing(sdl, DrawWithCompositor(picture, 160, 120, green, {50, 45, 60, 30}, -33.0, false, false, {})),
              600);
    EXPECT_GT(Differing(sdl, DrawWithCompositor(picture, 160, 120, green, {50, 45, 60, 30}, 33.0, true, false, {})),
              600);
}

TEST(PixelCompositorTest, BlendIsExactOnStraightScaledAndMirroredDrawsOnEveryPath) {
    // Steps that are powers of two sample exactly, so every target pixel can be checked
    // against the formula: the straight copy takes the run path, the others the sampled one.
    // Rows end in a partial group of four and eight pixels, are shorter than one group, or end
    // at the screen's right edge (where a row's last group has no room to spare).
    struct Case {
        const char* name;
        double scale;
        bool mirrorX;
        int width;  // of the picture
        int left;   // where it is drawn
    };
    const Case cases[] = {{"straight", 1.0, false, 37, 3},
                          {"twice the size", 2.0, false, 37, 3},
                          {"half the size", 0.5, false, 37, 3},
                          {"mirrored", 1.0, true, 37, 3},
                          {"narrower than a group", 1.0, false, 5, 3},
                          {"narrower than a group, mirrored", 1.0, true, 3, 3},
                          {"at the right edge", 1.0, false, 37, 63},
                          {"at the right edge, mirrored", 1.0, true, 37, 63},
                          {"at the right edge, twice the size", 2.0, false, 13, 74}};
    const PixelTint tints[] = {{}, {255, 255, 255, 128}, {200, 100, 50, 255}, {17, 255, 240, 3}};
    const Pixels background = Noise(100, 60, 8);
    for (const Case& c : cases)
        for (const PixelTint& tint : tints) {
            SCOPED_TRACE(std::string(c.name) + ", tint alpha " + std::to_string(tint.a));
            const Pixels picture = Noise(c.width, 23, 7);
            const double w = picture.width * c.scale, h = picture.height * c.scale;
            SourceMap map =
                SourceMap::ForRect(picture.width, picture.height, c.left, 2, w, h, c.mirrorX, false, 0.0, 0, 0);
            OnEveryPath([&] {
                Pixels screen = background;
                CompositeMapped(picture.Source(), screen.Target(), screen.All(), map, tint);
                int wrong = 0;
                for (int y = 0; y < screen.height; ++y)
                    for (int x = 0; x < screen.width; ++x) {
                        std::uint32_t expected = background.at(x, y);
                        const int sx = static_cast<int>(std::floor((x - c.left + 0.5) / c.scale));
                        const int sy = static_cast<int>(std::floor((y - 2 + 0.5) / c.scale));
                        if (x >= c.left && y >= 2 && sx < picture.width && sy < picture.height)
                            expected = ReferenceOver(picture.at(c.mirrorX ? picture.width - 1 - sx : sx, sy),
                                                     expected, tint);
                        if (screen.at(x, y) != expected && ++wrong <= 3)
                            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << screen.at(x, y)
                                          << " instead of " << expected;
                    }
                EXPECT_EQ(wrong, 0);
            });
        }
}

TEST(PixelCompositorTest, AStraightMirroredDrawIsExactAcrossLongRowsAndAClip) {
    // A picture at its own size mirrored both ways is read backwards run by run; rows longer
    // than one run and a clip that cuts both ends must not shift or lose a pixel.
    const Pixels picture = Noise(1301, 5, 11);
    const Pixels background = Noise(1400, 9, 12);
    const PixelRect clip{7, 1, 1390, 8};
    for (const PixelTint& tint : {PixelTint{}, PixelTint{200, 100, 50, 255}}) {
        SourceMap map = SourceMap::ForRect(picture.width, picture.height, 40, 2, picture.width, picture.height, true,
                                           true, 0.0, 0, 0);
        OnEveryPath([&] {
            Pixels screen = background;
            CompositeMapped(picture.Source(), screen.Target(), clip, map, tint);
            int wrong = 0;
            for (int y = 0; y < screen.height; ++y)
                for (int x = 0; x < screen.width; ++x) {
                    std::uint32_t expected = background.at(x, y);
                    const int sx = x - 40, sy = y - 2;
                    if (x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1 && sx >= 0 && sy >= 0 &&
                        sx < picture.width && sy < picture.height)
                        expected = ReferenceOver(picture.at(picture.width - 1 - sx, picture.height - 1 - sy), expected, tint);
                    if (screen.at(x, y) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << screen.at(x, y) << " instead of "
                                      << expected;
                }
            EXPECT_EQ(wrong, 0);
        });
    }
}

TEST(PixelCompositorTest, EveryPathDrawsTheSameTurnedPixels) {
    const Pixels picture = Noise(41, 29, 3);
    const Pixels background = Noise(120, 90, 4);
    // The last case runs off the right edge: rows end where no group of eight fits.
    for (double degrees : {7.0, 45.0, 90.0, 163.0, -100.0, 3.0})
        for (PixelTint tint : {PixelTint{}, PixelTint{90, 255, 30, 200}}) {
            SCOPED_TRACE(std::to_string(degrees) + " degrees");
            const double left = degrees == 3.0 ? 83 : 30;
            SourceMap map =
                SourceMap::ForRect(41, 29, left, 25, 55, 40, degrees < 0, false, degrees, left + 27, 45);
            Pixels wide = background, narrow = background;
            SetWideCompositing(true);
            CompositeMapped(picture.Source(), wide.Target(), wide.All(), map, tint);
            SetWideCompositing(false);
            CompositeMapped(picture.Source(), narrow.Target(), narrow.All(), map, tint);
            SetWideCompositing(true);
            EXPECT_EQ(wide.data, narrow.data);
            EXPECT_NE(wide.data, background.data);
        }
}

TEST(PixelCompositorTest, ADrawReadsNothingOutsideItsSourceArea) {
    // The same draw from the picture and from a copy with every pixel outside SourceArea
    // spoilt: the screens must not differ (a picture holding only that part draws right).
    const Pixels picture = Noise(90, 70, 5);
    const Pixels background = Noise(64, 48, 6);
    struct Case {
        const char* name;
        double x, y, w, h;
        bool mirrorX, mirrorY;
        double degrees;
        PixelRect clip;
    };
    const Case cases[] = {
        {"straight, larger than the screen", -13, -9, 90, 70, false, false, 0.0, {0, 0, 64, 48}},
        {"straight in a clip", -20, -5, 90, 70, false, false, 0.0, {7, 3, 40, 30}},
        {"mirrored both ways", -11, -17, 90, 70, true, true, 0.0, {0, 0, 64, 48}},
        {"scaled up", -40, -30, 153, 119, false, false, 0.0, {5, 5, 60, 44}},
        {"scaled down, mirrored", 3, 2, 54, 42, true, false, 0.0, {0, 0, 64, 48}},
        {"turned", -30, -25, 120, 93, false, false, 33.0, {0, 0, 64, 48}},
        {"turned and mirrored, off the edges", -70, -60, 100, 80, true, false, -112.0, {-30, -30, 200, 200}},
    };
    int smaller = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceMap map = SourceMap::ForRect(picture.width, picture.height, c.x, c.y, c.w, c.h, c.mirrorX,
                                                 c.mirrorY, c.degrees, c.x + c.w / 2, c.y + c.h / 2);
        Pixels screen = background;
        const PixelRect area = SourceArea(picture.Source(), screen.Target(), c.clip, map);
        ASSERT_FALSE(area.empty());
        if (static_cast<long>(area.x1 - area.x0) * (area.y1 - area.y0) < 90L * 70L) ++smaller;
        Pixels spoilt = picture;
        for (int y = 0; y < spoilt.height; ++y)
            for (int x = 0; x < spoilt.width; ++x)
                if (x < area.x0 || x >= area.x1 || y < area.y0 || y >= area.y1) spoilt.at(x, y) = 0xFFFF00FFu;
        SourcePixels spoiltSource = spoilt.Source();
        spoiltSource.content = picture.Source().content;
        OnEveryPath([&] {
            Pixels fromPicture = background, fromSpoilt = background;
            CompositeMapped(picture.Source(), fromPicture.Target(), c.clip, map, {});
            CompositeMapped(spoiltSource, fromSpoilt.Target(), c.clip, map, {});
            EXPECT_EQ(fromPicture.data, fromSpoilt.data);
            EXPECT_NE(fromPicture.data, background.data);
        });
    }
    EXPECT_GE(smaller, 5);
    // A clip off the screen reads nothing.
    Pixels screen = background;
    EXPECT_TRUE(SourceArea(picture.Source(), screen.Target(), {70, 0, 90, 48},
                           SourceMap::ForRect(90, 70, 0, 0, 90, 70, false, false, 0.0, 0, 0))
                    .empty());
}

TEST(PixelCompositorTest, DrawsOnlyInsideTheClipAndTheScreen) {
    const Pixels picture = Split(40, 40);
    OnEveryPath([&] {
        // Clipped: the picture covers the whole screen, the clip a band of it.
        Pixels screen(64, 48, 0xFF000000u);
        PixelRect clip{10, 5, 30, 20};
        SourceMap map = SourceMap::ForRect(40, 40, -10, -10, 90, 70, false, false, 25.0, 32, 24);
        CompositeMapped(picture.Source(), screen.Target(), clip, map, {});
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x) {
                bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                ASSERT_EQ(screen.at(x, y) != 0xFF000000u, inside) << x << "," << y;
            }

        // Partly off every edge: only what lands on the screen is drawn, nothing beyond it.
        Pixels small(20, 20, 0xFF000000u);
        CompositeMapped(picture.Source(), small.Target(), {-50, -50, 500, 500},
                        SourceMap::ForRect(40, 40, -10, -10, 40, 40, false, false, 0.0, 0, 0), {});
        EXPECT_EQ(small.at(0, 0), 0xFFFF0000u);
        EXPECT_EQ(small.at(19, 19), 0xFF0000FFu);
    });
}

TEST(PixelCompositorTest, DrawsNothingForWhatCannotShow) {
    const Pixels picture = Split(16, 16);
    const Pixels clear(16, 16, 0x00FFFFFFu);  // colour but no alpha anywhere
    SourceMap onScreen = SourceMap::ForRect(16, 16, 4, 4, 16, 16, false, false, 30.0, 12, 12);
    SourceMap degenerate = onScreen;
    degenerate.yStepX = degenerate.xStepX;
    degenerate.yStepY = degenerate.xStepY;  // a map onto a line: no area
    struct Case {
        const char* name;
        const Pixels* source;
        SourceMap map;
        PixelRect clip;
        PixelTint tint;
    };
    const Case cases[] = {
        {"off the screen", &picture, SourceMap::ForRect(16, 16, 500, -300, 16, 16, false, false, 45.0, 508, -292),
         {0, 0, 32, 32}, {}},
        {"outside the clip", &picture, onScreen, {28, 0, 32, 32}, {}},
        {"empty clip", &picture, onScreen, {10, 10, 10, 20}, {}},
        {"fully transparent tint", &picture, onScreen, {0, 0, 32, 32}, {255, 255, 255, 0}},
        {"fully transparent picture", &clear, onScreen, {0, 0, 32, 32}, {}},
        {"no area", &picture, degenerate, {0, 0, 32, 32}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnEveryPath([&] {
            Pixels screen(32, 32, 0xFF336699u);
            CompositeMapped(c.source->Source(), screen.Target(), c.clip, c.map, c.tint);
            EXPECT_EQ(screen.data, Pixels(32, 32, 0xFF336699u).data);
        });
    }
    Pixels screen(32, 32, 0xFF336699u);
    CompositeMapped({}, screen.Target(), {0, 0, 32, 32}, onScreen, {});  // no pixels at all
    EXPECT_EQ(screen.data, Pixels(32, 32, 0xFF336699u).data);
}

TEST(PixelCompositorTest, ABlendedFillMatchesSdlsOwnFillOnEveryPath) {
    // SDL's blended fill truncates where the sprite blend rounds; the fill must keep SDL's
    // pixels exactly. Widths from one pixel up leave every length of vector tail; the
    // rectangles run off every edge.
    const Pixels background = Noise(45, 21, 21);
    struct Case {
        PixelRect rect;
        PixelTint color;
    };
    const Case cases[] = {
        {{0, 0, 45, 21}, {5, 8, 20, 140}},     {{3, 2, 4, 9}, {255, 255, 255, 1}},
        {{-6, -3, 11, 30}, {200, 17, 99, 254}}, {{30, 5, 60, 6}, {0, 0, 0, 128}},
        {{10, 4, 23, 20}, {255, 0, 128, 255}},  {{12, 1, 19, 18}, {90, 90, 90, 0}},
    };
    for (const Case& c : cases)
        for (int width = 1; width <= 17; width += 4) {
            const PixelRect rect{c.rect.x0, c.rect.y0, std::max(c.rect.x1, c.rect.x0 + width), c.rect.y1};
            SCOPED_TRACE("fill from " + std::to_string(rect.x0) + "," + std::to_string(rect.y0) + " to " +
                         std::to_string(rect.x1) + "," + std::to_string(rect.y1) + ", alpha " +
                         std::to_string(c.color.a));
            Pixels sdl = background;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sdl.data.data(), sdl.width, sdl.height, 32,
                                                                      sdl.width * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            const SDL_Rect r{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
            SDL_RenderFillRect(renderer, &r);
            SDL_RenderFlush(renderer);
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
            OnEveryPath([&] {
                Pixels ours = background;
                BlendFill(ours.Target(), rect, c.color);
                EXPECT_EQ(ours.data, sdl.data);
            });
        }
    Pixels untouched = background;
    BlendFill(untouched.Target(), {20, 10, 20, 15}, {255, 0, 0, 200});  // no area
    BlendFill({}, {0, 0, 10, 10}, {255, 0, 0, 200});                      // no pixels
    EXPECT_EQ(untouched.data, background.data);
}

TEST(PixelCompositorTest, ContentBoundsHoldEveryVisiblePixel) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> visible;
        PixelRect expected;
    };
    const Case cases[] = {
        {"nothing visible", {}, {}},
        {"one pixel", {{3, 4}}, {3, 4, 4, 5}},
        {"corners", {{0, 0}, {9, 6}}, {0, 0, 10, 7}},
        {"scattered", {{5, 1}, {2, 3}, {7, 3}, {4, 5}}, {2, 1, 8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(10, 7, 0x00FFFFFFu);
        for (auto [x, y] : c.visible) p.at(x, y) = 0x01000000u;  // the faintest alpha counts
        EXPECT_EQ(ContentBounds(p.Source()), c.expected);
    }
}

} // namespace
} // namespace fern::engine
