#pragma once
// The units of one side sorted by the left edge of their horizontal extent, so that the
// targeting questions ("closest enemy in range", "any enemy in range") look at the few units
// near the asking one instead of at the whole side.
//
// The index never answers a question on its own: it only narrows a scan to the units whose
// extent may meet an interval, handed back in left-edge order; the caller then tests each of
// them exactly as it tests a unit of the full list. Every call first brings the index up to
// date: a changed list (the driver says so when a unit joins or leaves) rebuilds it, and a unit
// whose transform (or one above it) changed since it was measured is measured again, the same
// rule by which the unit keeps its own bounds. Units move between questions within one frame
// (each walks in its own behaviour), so nothing may be kept from the start of the frame.
//
// Keeping up costs what changed, not the size of the side: the units' transforms are journalled
// and only the units named in the journal since the last call are measured again (and moved
// a few places in the order); units below a parent, whose moves the journal cannot see, are
// checked on every call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fern::engine {
class Transform;
}

namespace fern {

class UnitController;

class UnitLineIndex {
public:
    /// The side's list changed (a unit joined or left, or the order changed): the next
    /// question rebuilds the index.
    void ListChanged() { stale = true; }

    /// Calls visit(unit, listIndex, left, right) for the units of `units` whose extent may meet
    /// [low, high] (a little more is fine, nothing less), with the edges of their extent as the
    /// unit's Bounds() gives them now (an edge that is no number comes as an infinity), in
    /// ascending order of their left edge (descending with `descending`; ties in no particular order: callers that care
    /// break them by the list index). A visit that returns bool stops the walk by returning
    /// false. `visit` must not ask this index again (copy the units first).
    template <class Visit>
    void ForEachNear(const std::vector<UnitController*>& units, float low, float high, bool descending,
                     Visit&& visit) {
        Refresh(units);
        auto [first, last] = Window(low, high);
        for (std::size_t n = first; n < last; ++n) {
            const Entry& e = entries[descending ? last - 1 - (n - first) : n];
            if (e.right < lowEdge) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, UnitController*, std::uint32_t, float, float>, bool>) {
                if (!visit(e.unit, e.listIndex, e.left, e.right)) return;
            } else {
                visit(e.unit, e.listIndex, e.left, e.right);
            }
        }
    }

    /// Calls visit(unit) for the units of `units` by the x of their position, smallest first
    /// (largest first with `descending`), ties in list order (reversed with `descending`), until
    /// visit returns false. False when some unit's x is no number: then no order holds and
    /// nothing is visited (the caller scans the list). `visit` must not ask this index again.
    template <class Visit>
    bool ForEachByPosition(const std::vector<UnitController*>& units, bool descending, Visit&& visit) {
        Refresh(units);
        if (unorderedPositions > 0) return false;
        for (std::size_t n = 0; n < byX.size(); ++n) {
            const XEntry& e = byX[descending ? byX.size() - 1 - n : n];
            if (!visit(entries[placeOf[e.listIndex]].unit)) break;
        }
        return true;
    }

    /// The unit of `units` with the lowest key, ties to the lower list index, among those for
    /// which test(unit, listIndex, left, right, key) holds and sets their key (arguments as
    /// ForEachNear gives them); nullptr when none passes. lowerBound(lo, hi) is at most the key
    /// of every unit whose edges both lie in [lo, hi], or an infinity when none of those can
    /// pass. The index skips the runs of units whose bound shows that none of them can beat
    /// the best found so far, so a search for the closest enemy looks at the few units near
    /// the answer, also in a crowd where many stand equally close. `test` decides exactly; it
    /// must not ask this index again.
    template <class LowerBound, class Test>
    UnitController* Lowest(const std::vector<UnitController*>& units, LowerBound&& lowerBound, Test&& test) {
        Refresh(units);
        constexpr float kNone = std::numeric_limits<float>::infinity();
        UnitController* found = nullptr;
        float bestKey = kNone;
        std::uint32_t bestIndex = kNoIndex;
        // A bound that is no number skips nothing.
        auto isBeaten = [&](float bound, std::uint32_t minIndex) {
            if (minIndex == kNoIndex) return true;
            if (!found) return bound == kNone;
            return bound > bestKey || (bound == bestKey && minIndex >= bestIndex);
        };
        // Every pop pushes at most the two halves of a node one level down, so the stack never
        // holds more than two per level of the tree.
        std::array<Pending, 2 * kMaxLevels> stack;
        std::size_t depth = 0;
        stack[depth++] = {1, lowerBound(tree[1].lo, tree[1].hi)};
        while (depth > 0) {
            const auto [n, bound] = stack[--depth];
            if (isBeaten(bound, tree[n].minIndex)) continue;
            if (n >= leafBase) {
                const Entry& e = entries[n - leafBase];
                float key = kNone;
                if (test(e.unit, e.listIndex, e.left, e.right, key) &&
                    (!found || key < bestKey || (key == bestKey && e.listIndex < bestIndex))) {
                    found = e.unit;
                    bestKey = key;
                    bestIndex = e.listIndex;
                }
                continue;
            }
            // The more promising half is looked at first (pushed last): it decides most often,
            // and what it finds lets the other half be skipped.
            const Pending low{2 * n, lowerBound(tree[2 * n].lo, tree[2 * n].hi)};
            const Pending high{2 * n + 1, lowerBound(tree[2 * n + 1].lo, tree[2 * n + 1].hi)};
            const bool lowFirst = low.bound < high.bound ||
                                  (!(high.bound < low.bound) && tree[low.node].minIndex <= tree[high.node].minIndex);
            stack[depth++] = lowFirst ? high : low;
            stack[depth++] = lowFirst ? low : high;
        }
        return found;
    }

    /// At least the largest width (right - left) of the units in the index.
    float Widest() const { return widest; }

    /// Calls visit(unit, listIndex) for the heroes among `units`, in list order.
    template <class Visit>
    void ForEachHero(const std::vector<UnitController*>& units, Visit&& visit) {
        Refresh(units);
        for (std::uint32_t index : heroes) visit(entries[placeOf[index]].unit, index);
    }

private:
    struct Entry {
        UnitController* unit;
        engine::Transform* transform;
        std::uint64_t measuredAt;  // transform stamp taken when left/right were measured
        float left;
        float right;
        std::uint32_t listIndex;
        bool parented;             // its transform had a parent when measured
        float x;                   // the x of its position
    };
    /// A node of the tree over `entries` (in their order) that Lowest descends: the
    /// lowest and highest edge and the lowest list index of the entries below it.
    struct Node {
        float lo;
        float hi;
        std::uint32_t minIndex;
    };
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
    struct XEntry {
        float x;
        std::uint32_t listIndex;
    };

    void Refresh(const std::vector<UnitController*>& units);
    void Rebuild(const std::vector<UnitController*>& units);
    /// Measures the unit of list index `index` again when its transform changed since, and
    /// moves its entry to its place in the order.
    void Update(std::uint32_t index);
    void Measure(Entry& entry);
    void Place(std::size_t at);
    void BuildTree();
    /// The entries at places first..last (inclusive) changed: their leaves and those above.
    void UpdateTree(std::size_t first, std::size_t last);
    void PlaceByPosition(std::size_t at);
    /// The entries whose left edge may lie in the window; sets lowEdge for the right edges.
    std::pair<std::size_t, std::size_t> Window(float low, float high);

    std::vector<Entry> entries;                   // sorted by left (ties in any order)
    std::vector<std::uint32_t> placeOf;           // list index -> place in entries
    std::vector<Node> tree;                       // heap order: root 1, leaves from leafBase
    std::size_t leafBase = 1;
    struct Pending {
        std::size_t node;
        float bound;
    };
    static constexpr std::size_t kMaxLevels = 34;  // of a tree over at most 2^32 entries
    std::vector<XEntry> byX;                      // sorted by x, then list index
    int unorderedPositions = 0;                   // entries whose x is no number
    std::unordered_map<const engine::Transform*, std::uint32_t> indexOf;  // transform -> list index
    std::vector<std::uint32_t> parented;          // list indexes of units below a parent
    std::vector<std::uint32_t> heroes;            // list indexes of the heroes, ascending
    bool stale = true;
    std::uint64_t journalReadAt = 0;              // journal records before this are seen
    std::uint64_t refreshedAt = 0;                // no transform changed since: nothing to measure
    float widest = 0.f;                           // at least the largest right - left of all entries
    float lowEdge = 0.f;
};

} // namespace fern
