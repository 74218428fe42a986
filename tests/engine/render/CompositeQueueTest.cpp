#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PixelTestSupport.h"
#include "engine/render/CompositeQueue.h"
#include "engine/render/PixelCompositor.h"

namespace fern::engine {
namespace {

/// Noise with opaque blocks: rows with one opaque run, several, or none, and partial alpha
/// beside them, so that what covers and what shows through both occur.
Pixels Layer(int w, int h, unsigned seed) {
    Pixels p = Noise(w, h, seed);
    for (int y = 0; y < h; ++y) {
        const int from = (y * 7 + static_cast<int>(seed)) % (w / 2), to = from + w / 3 + y % 5;
        for (int x = from; x < to && x < w; ++x) p.at(x, y) |= 0xFF000000u;
        if (y % 4 == 0)
            for (int x = 0; x < w; x += 3) p.at(x, y) &= 0xFEFFFFFFu;  // no run at all
    }
    return p;
}

/// A picture with its opaque rows, as the sprite cache hands large pictures over.
struct Picture {
    Pixels pixels;
    std::vector<PixelSpan> opaque = OpaqueRows(pixels.Source());
    SourcePixels Source() const {
        SourcePixels s = pixels.Source();
        s.opaqueRows = opaque.data();
        return s;
    }
};

TEST(CompositeQueueTest, OpaqueRowsAreEachRowsLongestRunOfFullAlpha) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> row;
        PixelSpan expected;
    };
    const std::uint32_t o = 0xFF102030u, half = 0x80102030u, almost = 0xFE102030u, clear = 0x00FFFFFFu;
    const Case cases[] = {
        {"nothing opaque", {clear, half, almost, clear}, {}},
        {"all opaque", {o, o, o, o, o}, {0, 5}},
        {"the longer of two runs", {o, clear, o, o, o, half, o, o}, {2, 5}},
        {"a run at the end", {half, almost, o, o}, {2, 4}},
        {"one pixel", {clear, o, clear}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixels p(static_cast<int>(c.row.size()), 2, clear);
        for (std::size_t x = 0; x < c.row.size(); ++x) p.at(static_cast<int>(x), 1) = c.row[x];
        const std::vector<PixelSpan> rows = OpaqueRows(p.Source());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].empty());
        EXPECT_EQ(rows[1], c.expected);
    }
}

TEST(CompositeQueueTest, OpaqueCoverIsWhereAStraightOpaqueDrawWritesFullAlpha) {
    // A 10x3 picture opaque in columns 2..7 of every row, drawn at (20, 5).
    Pixels p(10, 3, 0x80FFFFFFu);
    for (int y = 0; y < 3; ++y)
        for (int x = 2; x < 8; ++x) p.at(x, y) = 0xFF00FF00u;
    Picture picture{p};
    Pixels screen(64, 16);
    struct Case {
        const char* name;
        bool mirrored;
        PixelRect clip;
        PixelTint tint;
        double degrees;
        PixelSpan expected;  // in rows 5..7; none elsewhere
    };
    const Case cases[] = {
        {"straight", false, {0, 0, 64, 16}, {}, 0.0, {22, 28}},
        {"mirrored", true, {0, 0, 64, 16}, {}, 0.0, {22, 28}},
        {"clipped", false, {0, 0, 25, 16}, {}, 0.0, {22, 25}},
        {"tinted but opaque", false, {0, 0, 64, 16}, {30, 60, 90, 255}, 0.0, {22, 28}},
        {"see-through tint", false, {0, 0, 64, 16}, {255, 255, 255, 254}, 0.0, {}},
        {"turned", false, {0, 0, 64, 16}, {}, 20.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelSpan> cover(16);
        SourceMap map = SourceMap::ForRect(10, 3, 20, 5, 10, 3, c.mirrored, false, c.degrees, 25, 6);
        AddOpaqueCover(picture.Source(), screen.Target(), c.clip, map, c.tint, cover.data());
        for (int y = 0; y < 16; ++y) EXPECT_EQ(cover[y], (y >= 5 && y < 8 ? c.expected : PixelSpan{})) << "row " << y;
    }

    // Spans that meet join; apart, the longer one stays.
    std::vector<PixelSpan> cover(16);
    cover[5] = {28, 40};
    cover[6] = {40, 43};
    cover[7] = {0, 19};
    AddOpaqueCover(picture.Source(), screen.Target(), {0, 0, 64, 16},
                   SourceMap::ForRect(10, 3, 20, 5, 10, 3, false, false, 0.0, 0, 0), {}, cover.data());
    EXPECT_EQ(cover[5], (PixelSpan{22, 40}));
    EXPECT_EQ(cover[6], (PixelSpan{22, 28}));
    EXPECT_EQ(cover[7], (PixelSpan{0, 19}));
}

TEST(CompositeQueueTest, ADrawLeavesOutTheColumnsItIsToldToSkip) {
    const Pixels picture = Noise(30, 6, 5);
    const Pixels background = Noise(40, 10, 6);
    std::vector<PixelSpan> spans = {{0, 0}, {5, 12}, {-10, 100}, {30, 33}, {11, 12}};  // rows 3..7
    const RowSkips skips{spans.data(), 3, static_cast<int>(spans.size())};
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "straight");
        SourceMap map = SourceMap::ForRect(30, 6, 4, 2, 30, 6, mirrored, false, 0.0, 0, 0);
        OnEveryPath([&] {
            Pixels all = background, some = background;
            CompositeMapped(picture.Source(), all.Target(), all.All(), map, {}, {});
            CompositeMapped(picture.Source(), some.Target(), some.All(), map, {}, skips);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 40; ++x) {
                    const PixelSpan s = skips.At(y);
                    const bool skipped = x >= s.x0 && x < s.x1;
                    ASSERT_EQ(some.at(x, y), skipped ? background.at(x, y) : all.at(x, y)) << x << "," << y;
                }
        });
    }
}

TEST(CompositeQueueTest, HeldDrawsMakeThePictureOfDrawingEachAtOnce) {
    // A clear, then layers of large pictures with opaque runs, straight, mirrored, tinted,
    // clipped, scaled and turned, over and under each other: whatever is left out must not
    // have shown.
    const Picture sky{Layer(150, 90, 1)}, hills{Layer(120, 50, 2)}, ground{Layer(140, 40, 3)};
    const Picture small{Layer(20, 20, 4)};
    struct Draw {
        const Picture* picture;
        double x, y, w, h;
        bool mirrored;
        double degrees;
        PixelRect clip;
        PixelTint tint;
    };
    const PixelRect all{0, 0, 128, 96};
    const std::vector<Draw> draws = {
        {&sky, -10, -5, 150, 90, false, 0.0, all, {}},
        {&hills, 0, 30, 120, 50, true, 0.0, all, {}},
        {&small, 50, 40, 20, 20, false, 30.0, all, {}},
        {&hills, 60, 35, 120, 50, false, 0.0, all, {200, 180, 90, 255}},
        {&sky, 5, 10, 150, 90, false, 0.0, {10, 20, 90, 60}, {255, 255, 255, 128}},
        {&ground, -20, 60, 140, 40, false, 0.0, all, {}},
        {&ground, 50, 62, 140, 40, true, 0.0, {0, 0, 128, 90}, {}},
        {&hills, 10, 50, 240, 100, false, 0.0, all, {}},  // scaled: covers nothing
        {&small, 100, 70, 20, 20, true, 0.0, all, {}},
    };
    const Pixels background = Noise(128, 96, 9);
    OnEveryPath([&] {
        // A clear first, as a frame begins: a colour with partial alpha, set and not blended.
        Pixels direct(128, 96, 0x80336699u), held = background;
        CompositeQueue queue;
        queue.AddClear(0x80336699u);
        for (const Draw& d : draws) {
            const SourcePixels source = d.picture->Source();
            SourceMap map = SourceMap::ForRect(source.width, source.height, d.x, d.y, d.w, d.h, d.mirrored, false,
                                               d.degrees, d.x + d.w / 2, d.y + d.h / 2);
            CompositeMapped(source, direct.Target(), d.clip, map, d.tint);
            queue.Add(source, d.clip, map, d.tint);
        }
        EXPECT_FALSE(queue.empty());
        queue.Flush(held.Target());
        EXPECT_TRUE(queue.empty());
        EXPECT_EQ(held.data, direct.data);
        EXPECT_NE(held.data, background.data);

        // Flushed draws are gone: a second flush draws nothing again.
        Pixels again = held;
        queue.Flush(again.Target());
        EXPECT_EQ(again.data, held.data);
    });
}

} // namespace
} // namespace fern::engine
