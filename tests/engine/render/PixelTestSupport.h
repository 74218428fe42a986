#pragma once
// Pictures and screens in plain memory for the compositor's tests.
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/PixelCompositor.h"

namespace fern::engine {

/// A picture or a screen in ARGB8888, tightly packed.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> data;

    Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), data(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t& at(int x, int y) { return data[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }

    SourcePixels Source() const {
        SourcePixels s{data.data(), width, height, width, {}};
        s.content = ContentBounds(s);
        return s;
    }
    TargetPixels Target() { return {data.data(), width, height, width}; }
    PixelRect All() const { return {0, 0, width, height}; }
};

/// Left half opaque red, right half opaque blue: a turn, a mirror or a lost half shows.
inline Pixels Split(int w, int h) {
    Pixels p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    return p;
}

/// Every kind of alpha (none, full, in between) and colour, in a fixed random order.
inline Pixels Noise(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Pixels p(w, h);
    for (std::uint32_t& v : p.data) {
        v = rng();
        switch (rng() % 4) {
        case 0: v &= 0x00FFFFFFu; break;
        case 1: v |= 0xFF000000u; break;
        default: break;
        }
    }
    return p;
}

/// Runs a block once on the eight-pixel path (where the processor has it) and once on the
/// portable one, restoring the default afterwards.
template <typename F>
inline void OnEveryPath(F&& body) {
    const bool before = WideCompositing();
    for (bool wide : {true, false}) {
        SetWideCompositing(wide);
        SCOPED_TRACE(wide ? "eight-pixel path" : "portable path");
        body();
    }
    SetWideCompositing(before);
}

} // namespace fern::engine
