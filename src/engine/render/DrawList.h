#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace fern::engine {

struct DrawContext;
class Renderable;
class Renderer;
class SpriteMask;

/// The renderers of one frame in drawing order (back to front), with their masks.
///
/// Order: each renderer has a sort path: one entry per enclosing sorting group, outermost
/// first, then its own entry. Entries compare by sorting layer, order in layer, then higher
/// world y first (so lower objects are drawn in front), then creation order. Paths compare
/// entry by entry, so the members of a group stay together at the group's place. Up to three
/// nested groups count; deeper ones sort with the third.
class DrawList {
public:
    struct Entry {
        int layer = 0;
        int order = 0;
        float y = 0.0f;
        std::uint64_t id = 0;  // creation index * 2, +1 for a group
    };
    static constexpr int maxDepth = 4;
    struct Item {
        Renderable* renderable = nullptr;
        std::array<Entry, maxDepth> path{};
        int depth = 0;
        SpriteMask* mask = nullptr;
    };

    /// Collects the active renderers whose bounds meet the context's visible area, sorted.
    /// With `cull` false every active renderer is kept (tests, offscreen captures).
    void Build(const DrawContext& context, bool cull = true);
    /// Draws the built list in order, applying masks.
    void Draw(const DrawContext& context) const;

    const std::vector<Item>& items() const { return list; }
    /// True when `a` is drawn before (behind) `b`.
    static bool Before(const Item& a, const Item& b);
    /// The sort path and mask of one renderer.
    static Item Describe(Renderable& renderable);

private:
    std::vector<Item> list;
};

} // namespace fern::engine
