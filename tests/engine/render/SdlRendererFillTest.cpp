#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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

TEST(SdlRendererFillTest, HeadlessFillsLeaveTheSamePixelsAsSdlsSoftwareRenderer) {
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

} // namespace
} // namespace fern::engine
