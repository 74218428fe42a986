#include "engine/render/CompositeQueue.h"

#include <algorithm>

namespace fern::engine {

namespace {

/// Pictures smaller than this are not worth a look at what covers them: the look costs about
/// as much as drawing a few rows of them.
constexpr long kSkipFrom = 64 * 64;

long ContentArea(const SourcePixels& s) {
    return static_cast<long>(s.content.x1 - s.content.x0) * (s.content.y1 - s.content.y0);
}

/// Sets the pixels of `y`'s row in [from, to) to `argb`.
void FillRow(const TargetPixels& target, int y, int from, int to, std::uint32_t argb) {
    if (to > from) std::fill_n(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + from, to - from, argb);
}

/// A clear: every pixel, whatever was there.
void ClearRows(const TargetPixels& target, std::uint32_t argb, const RowSkips& skips) {
    for (int y = 0; y < target.height; ++y) {
        const PixelSpan s = skips.At(y);
        if (s.empty()) {
            FillRow(target, y, 0, target.width, argb);
            continue;
        }
        FillRow(target, y, 0, std::min(s.x0, target.width), argb);
        FillRow(target, y, std::max(s.x1, 0), target.width, argb);
    }
}

} // namespace

void CompositeQueue::Add(const SourcePixels& source, PixelRect clip, const SourceMap& map, PixelTint tint) {
    commands.push_back({source, clip, map, tint, {}, -1, false, 0});
}

void CompositeQueue::AddClear(std::uint32_t argb) { commands.push_back({{}, {}, {}, {}, {}, -1, true, argb}); }

void CompositeQueue::Flush(const TargetPixels& target) {
    if (commands.empty()) return;
    if (target.pixels && target.height > 0) {
        // Back to front: each command sees what the draws after it cover, then adds its own
        // cover for the ones before it.
        cover.assign(static_cast<std::size_t>(target.height), PixelSpan{});
        skipped.clear();
        bool anyCover = false;
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
            Command& c = *it;
            if (anyCover && (c.clear || ContentArea(c.source) >= kSkipFrom)) {
                const PixelSpan rows =
                    c.clear ? PixelSpan{0, target.height} : DrawnRows(c.source, target, c.clip, c.map, c.tint);
                const bool any = std::any_of(cover.begin() + rows.x0, cover.begin() + rows.x1,
                                             [](const PixelSpan& s) { return !s.empty(); });
                if (any) {
                    c.skipsAt = static_cast<int>(skipped.size());
                    c.skips.firstRow = rows.x0;
                    c.skips.rows = rows.x1 - rows.x0;
                    skipped.insert(skipped.end(), cover.begin() + rows.x0, cover.begin() + rows.x1);
                }
            }
            if (!c.clear && c.source.opaqueRows && c.tint.a == 255) {
                AddOpaqueCover(c.source, target, c.clip, c.map, c.tint, cover.data());
                anyCover = true;
            }
        }
    }
    for (Command& c : commands) {
        if (c.skipsAt >= 0) c.skips.spans = skipped.data() + c.skipsAt;
        if (c.clear) {
            if (target.pixels) ClearRows(target, c.argb, c.skips);
            continue;
        }
        CompositeMapped(c.source, target, c.clip, c.map, c.tint, c.skips);
    }
    commands.clear();
}

} // namespace fern::engine
