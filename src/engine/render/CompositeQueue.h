#pragma once
// Composites held back until something else draws, then drawn in order, each leaving out the
// pixels a later opaque picture covers anyway. A battle's background is several layers of
// large, mostly opaque pictures, each a copy from memory the size of the screen; the sky
// under the hills and the hills under the ground never show, nor does the cleared screen
// under the sky.
#include <cstdint>
#include <vector>

#include "engine/render/PixelCompositor.h"

namespace fern::engine {

class CompositeQueue {
public:
    /// Holds one CompositeMapped draw. Its pixels (and opaque rows) must stay valid until the
    /// next Flush or Clear.
    void Add(const SourcePixels& source, PixelRect clip, const SourceMap& map, PixelTint tint);
    /// Holds setting every pixel of the target to `argb` (alpha too, as a clear does).
    void AddClear(std::uint32_t argb);
    /// Draws everything held onto `target`, in the order it came, and forgets it. The picture
    /// is the one drawing each at once would have made.
    void Flush(const TargetPixels& target);
    /// Forgets everything held without drawing it.
    void Clear() { commands.clear(); }
    bool empty() const { return commands.empty(); }

private:
    struct Command {
        SourcePixels source;
        PixelRect clip;
        SourceMap map;
        PixelTint tint;
        RowSkips skips;  // spans point into `skipped`, set in Flush
        int skipsAt = -1;
        bool clear = false;  // a clear to `argb` instead of a composite
        std::uint32_t argb = 0;
    };

    std::vector<Command> commands;
    std::vector<PixelSpan> cover;    // per target row: what later draws cover
    std::vector<PixelSpan> skipped;  // each command's rows of `cover` when its turn came
};

} // namespace fern::engine
