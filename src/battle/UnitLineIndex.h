#pragma once
// The units of one side sorted by the left edge of their horizontal extent, so that the
// targeting questions ("closest enemy in range", "any enemy in range") look at the few units
// near the asking one instead of at the whole side.
//
// The index never answers a question on its own: it only narrows a scan to the units whose
// extent may meet an interval, handed back in list order; the caller then tests each of them
// exactly as it tests a unit of the full list. Every call first brings the index up to date:
// a changed list (a unit joined or left, or the order changed) rebuilds it, and a unit whose
// transform (or one above it) changed since it was measured is measured again, the same rule
// by which the unit keeps its own bounds. Units move between questions within one frame (each
// walks in its own behaviour), so nothing may be kept from the start of the frame.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fern::engine {
class Transform;
}

namespace fern {

class UnitController;

class UnitLineIndex {
public:
    /// Calls visit(unit, listIndex) for the units of `units` whose extent may meet [low, high]
    /// (a little more is fine, nothing less), in no particular order: callers that care break
    /// ties by the list index. `visit` must not ask this index again (copy the units first).
    template <class Visit>
    void ForEachNear(const std::vector<UnitController*>& units, float low, float high, Visit&& visit) {
        Refresh(units);
        auto [first, last] = Window(low, high);
        for (std::size_t i = first; i < last; ++i) {
            const Entry& e = entries[i];
            if (!(e.right < lowEdge)) visit(e.unit, e.listIndex);
        }
    }

private:
    struct Entry {
        UnitController* unit;
        const engine::Transform* transform;
        std::uint64_t measuredAt;  // transform stamp taken when left/right were measured
        float left;
        float right;
        std::uint32_t listIndex;
    };

    void Refresh(const std::vector<UnitController*>& units);
    static void Measure(Entry& entry);
    /// The entries whose left edge may lie in the window; sets lowEdge for the right edges.
    std::pair<std::size_t, std::size_t> Window(float low, float high);

    std::vector<Entry> entries;          // sorted by left, then list index
    std::vector<UnitController*> list;   // the list the entries were built from
    std::uint64_t refreshedAt = 0;       // no transform changed since: nothing to measure
    float widest = 0.f;                  // the largest right - left of all entries
    float lowEdge = 0.f;
};

} // namespace fern
