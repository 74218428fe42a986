#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "RenderTestSupport.h"

namespace fern::engine {
namespace {

/// One fill of the sequence below, with the clip it is drawn in, if any.
struct Fill {
    ScreenRect rect;
    Color color;
    std::optional<ScreenRect> clip = std::nullopt;
};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); }

TEST(SdlRendererHeadlessTest, FillsLeaveTheSamePixelsAsSdlsSoftwareRenderer) {
    // Overlapping translucent fills over a translucent background: fractional, negative and
    // sub-pixel rectangles, and clips with fractional edges, where whole-pixel rounding slips.
    const Color background{0.2f, 0.4f, 0.6f, 0.5f};
    const std::vector<Fill> fills = {
        {{0, 0, 96, 64}, {0.02f, 0.03f, 0.08f, 0.55f}},
        {{-10.7f, -3.2f, 40.9f, 20.6f}, {1, 0.5f, 0, 0.3f}},
        {{20.5f, 10.5f, 0.4f, 0.3f}, {0, 1, 0, 0.8f}},  // below a pixel: SDL still fills one
        {{30.9f, 12.1f, 50.5f, 70}, {0.9f, 0.1f, 0.7f, 0.999f}},
        {{5, 5, 80, 50}, {0.3f, 0.3f, 1, 0.6f}, ScreenRect{12.5f, 8.25f, 30.5f, 20.75f}},
        {{40, 30, 20, 20}, {1, 1, 1, 1}, ScreenRect{45, 35, 60, 60}},  // opaque: SDL's own fill
        {{-50, 40, 500, 7.9f}, {0, 0, 0, 0.25f}},
    };
    auto renderer = test::SpriteFolder().Headless(96, 64);
    renderer->BeginFrame(background);
    for (const Fill& f : fills) {
        if (f.clip) renderer->PushClip(*f.clip);
        renderer->FillRect(f.rect, f.color);
        if (f.clip) renderer->PopClip();
    }
    renderer->EndFrame();

    std::vector<std::uint32_t> expected(96 * 64);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(expected.data(), 96, 64, 32, 96 * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(sdl, Byte(background.r), Byte(background.g), Byte(background.b), Byte(background.a));
    SDL_RenderClear(sdl);
    for (const Fill& f : fills) {
        if (f.clip) {
            const int x0 = static_cast<int>(std::floor(f.clip->x)), y0 = static_cast<int>(std::floor(f.clip->y));
            const SDL_Rect clip{x0, y0, static_cast<int>(std::ceil(f.clip->right())) - x0,
                                static_cast<int>(std::ceil(f.clip->bottom())) - y0};
            SDL_RenderSetClipRect(sdl, &clip);
        }
        SDL_SetRenderDrawBlendMode(sdl, f.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, Byte(f.color.r), Byte(f.color.g), Byte(f.color.b), Byte(f.color.a));
        const SDL_FRect r{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
        SDL_RenderFillRectF(sdl, &r);
        SDL_RenderSetClipRect(sdl, nullptr);
    }
    SDL_RenderFlush(sdl);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);

    int wrong = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const Color c = renderer->PixelAt(x, y);
            const std::uint32_t ours = static_cast<std::uint32_t>(Byte(c.a)) << 24 |
                                       static_cast<std::uint32_t>(Byte(c.r)) << 16 |
                                       static_cast<std::uint32_t>(Byte(c.g)) << 8 | Byte(c.b);
            if (ours != expected[static_cast<std::size_t>(y) * 96 + x] && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << ours << " instead of "
                              << expected[static_cast<std::size_t>(y) * 96 + x];
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SdlRendererHeadlessTest, SpritesAndWhatSdlDrawsLandInDrawingOrder) {
    // Sprites wait to be drawn until SDL draws or a pixel is read; whatever comes first must
    // still be under what comes later. A large opaque sprite last covers one that was under an
    // SDL fill, which must not show through.
    test::SpriteFolder folder;
    folder.WritePng("red.png", 200, 120, 0xFFFF0000u);
    folder.WritePng("blue.png", 40, 40, 0xFF0000FFu);
    folder.WritePng("green.png", 256, 64, 0xFF00FF00u);  // large enough to hide what it covers
    auto renderer = folder.Headless(200, 120);
    auto colour = [&](int x, int y) {
        const Color c = renderer->PixelAt(x, y);
        return std::array<int, 3>{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                                  static_cast<int>(std::lround(c.b * 255))};
    };
    using Rgb = std::array<int, 3>;
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawSprite(renderer->GetSprite("red.png"), {0, 0, 200, 120});
    renderer->FillRect({20, 20, 60, 60}, {1, 1, 1, 1});         // SDL's own fill, over the red
    renderer->DrawSprite(renderer->GetSprite("blue.png"), {40, 40, 40, 40});  // over the fill
    renderer->FillRect({100, 0, 50, 120}, {0, 0, 0, 0.5f});     // the compositor's fill
    EXPECT_EQ(colour(30, 30), (Rgb{255, 255, 255}));             // read before the frame ends
    EXPECT_EQ(colour(60, 60), (Rgb{0, 0, 255}));
    renderer->DrawSprite(renderer->GetSprite("green.png"), {-28, 60, 256, 64});  // the lower half
    renderer->EndFrame();
    EXPECT_EQ(colour(10, 10), (Rgb{255, 0, 0}));
    EXPECT_EQ(colour(30, 30), (Rgb{255, 255, 255}));
    EXPECT_EQ(colour(60, 50), (Rgb{0, 0, 255}));
    EXPECT_EQ(colour(120, 10), (Rgb{127, 0, 0}));
    for (int x : {0, 30, 60, 120, 199}) EXPECT_EQ(colour(x, 90), (Rgb{0, 255, 0})) << x;

    // The next frame starts from its clear, also where nothing covers it.
    renderer->BeginFrame({0, 0, 1, 1});
    renderer->DrawSprite(renderer->GetSprite("green.png"), {-28, 60, 256, 64});
    renderer->EndFrame();
    EXPECT_EQ(colour(10, 10), (Rgb{0, 0, 255}));
    EXPECT_EQ(colour(10, 90), (Rgb{0, 255, 0}));
}

} // namespace
} // namespace fern::engine
