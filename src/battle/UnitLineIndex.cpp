#include "battle/UnitLineIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/UnitController.h"
#include "engine/core/Transform.h"

namespace fern {

namespace {

struct ByX {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.x != b.x) return a.x < b.x;
        return a.listIndex < b.listIndex;
    }
};

struct ByLeft {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        if (a.left != b.left) return a.left < b.left;
        return a.listIndex < b.listIndex;
    }
};

} // namespace

void UnitLineIndex::Measure(Entry& entry) {
    entry.measuredAt = engine::Transform::StampNow();
    entry.x = entry.transform->position().x;
    engine::Bounds b = entry.unit->Bounds();
    entry.left = b.center.x - b.extents.x;
    entry.right = b.center.x + b.extents.x;
    // An edge that is no number never compares: such a unit is near everything, as the full
    // scan would test it too (and the sort stays well-defined).
    if (std::isnan(entry.left) || std::isnan(entry.right)) {
        entry.left = -std::numeric_limits<float>::infinity();
        entry.right = std::numeric_limits<float>::infinity();
    }
    widest = std::max(widest, entry.right - entry.left);
    if (entry.transform->parent() && !entry.parented) {
        entry.parented = true;
        parented.push_back(entry.listIndex);
    }
}

void UnitLineIndex::Rebuild(const std::vector<UnitController*>& units) {
    stale = false;
    widest = 0.f;
    parented.clear();
    heroes.clear();
    indexOf.clear();
    entries.resize(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        Entry& e = entries[i];
        e.unit = units[i];
        e.transform = &units[i]->transform();
        e.transform->SetJournalled(true);
        e.listIndex = static_cast<std::uint32_t>(i);
        e.parented = false;
        indexOf[e.transform] = e.listIndex;
        if (e.unit->IsHero()) heroes.push_back(e.listIndex);
        Measure(e);
    }
    std::sort(entries.begin(), entries.end(), ByLeft{});
    placeOf.resize(entries.size());
    for (std::size_t at = 0; at < entries.size(); ++at) placeOf[entries[at].listIndex] = static_cast<std::uint32_t>(at);
    BuildTree();
    byX.resize(entries.size());
    unorderedPositions = 0;
    for (const Entry& e : entries) {
        byX[e.listIndex] = {std::isnan(e.x) ? 0.f : e.x, e.listIndex};
        if (std::isnan(e.x)) ++unorderedPositions;
    }
    std::sort(byX.begin(), byX.end(), ByX{});
    journalReadAt = engine::Transform::JournalEnd();
    refreshedAt = engine::Transform::StampNow();
}

namespace {

/// The leaf of an entry: its extent (either order of the edges) and list index. Edges that are
/// no number come as infinities (Measure), so such an entry is never skipped.
template <class Node, class Entry>
Node LeafOf(const Entry& e) {
    return {std::min(e.left, e.right), std::max(e.left, e.right), e.listIndex};
}

template <class Node>
Node Join(const Node& a, const Node& b) {
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi), std::min(a.minIndex, b.minIndex)};
}

} // namespace

void UnitLineIndex::BuildTree() {
    leafBase = 1;
    while (leafBase < entries.size()) leafBase *= 2;
    const Node empty{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), kNoIndex};
    tree.assign(2 * leafBase, empty);
    for (std::size_t at = 0; at < entries.size(); ++at) tree[leafBase + at] = LeafOf<Node>(entries[at]);
    for (std::size_t n = leafBase - 1; n >= 1; --n) tree[n] = Join(tree[2 * n], tree[2 * n + 1]);
}

void UnitLineIndex::UpdateTree(std::size_t first, std::size_t last) {
    for (std::size_t at = first; at <= last; ++at) tree[leafBase + at] = LeafOf<Node>(entries[at]);
    // Only the nodes above the changed leaves may change, and once none of a level did, none
    // above it will (a unit moving past its neighbours mostly changes nothing a level up).
    std::size_t low = (leafBase + first) / 2, high = (leafBase + last) / 2;
    while (low >= 1) {
        bool changed = false;
        for (std::size_t n = low; n <= high; ++n) {
            const Node joined = Join(tree[2 * n], tree[2 * n + 1]);
            Node& node = tree[n];
            if (joined.lo == node.lo && joined.hi == node.hi && joined.minIndex == node.minIndex) continue;
            node = joined;
            changed = true;
        }
        if (!changed) break;
        low /= 2;
        high /= 2;
    }
}

void UnitLineIndex::Place(std::size_t at) {
    // Units move little between two questions, but in a crowd a step can pass many units
    // standing at one left edge (a group that walks together moves one unit at a time). Units
    // with equal left edges may stand in any order, so a whole run of them is passed by
    // moving one of its ends into the slot left behind: the log of the side per run passed,
    // however long the run.
    const Entry e = entries[at];
    auto moveTo = [&](std::size_t to, std::size_t from) {
        entries[to] = entries[from];
        placeOf[entries[to].listIndex] = static_cast<std::uint32_t>(to);
        UpdateTree(to, to);
    };
    auto byLeft = [](const Entry& x, float left) { return x.left < left; };
    while (at > 0 && e.left < entries[at - 1].left) {
        const float run = entries[at - 1].left;
        const std::size_t first = static_cast<std::size_t>(
            std::lower_bound(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(at), run, byLeft) - entries.begin());
        moveTo(at, first);
        at = first;
    }
    while (at + 1 < entries.size() && entries[at + 1].left < e.left) {
        const float run = entries[at + 1].left;
        const std::size_t last = static_cast<std::size_t>(
            std::upper_bound(entries.begin() + static_cast<std::ptrdiff_t>(at) + 1, entries.end(), run,
                             [](float left, const Entry& x) { return left < x.left; }) - entries.begin()) - 1;
        moveTo(at, last);
        at = last;
    }
    entries[at] = e;
    placeOf[e.listIndex] = static_cast<std::uint32_t>(at);
    UpdateTree(at, at);
}

void UnitLineIndex::Update(std::uint32_t index) {
    std::size_t at = placeOf[index];
    Entry& e = entries[at];
    if (e.transform->IsUnchangedSince(e.measuredAt)) return;
    float left = e.left, right = e.right, x = e.x;
    Measure(e);
    const bool wasNaN = std::isnan(x), isNaN = std::isnan(e.x);
    const bool xChanged = wasNaN != isNaN || (!isNaN && e.x != x);
    unorderedPositions += (isNaN ? 1 : 0) - (wasNaN ? 1 : 0);
    if (xChanged) {
        // (x, list index) is unique: the entry is found where it stands.
        const XEntry old{wasNaN ? 0.f : x, index};
        const std::size_t xAt = static_cast<std::size_t>(std::lower_bound(byX.begin(), byX.end(), old, ByX{}) - byX.begin());
        byX[xAt].x = isNaN ? 0.f : e.x;
        PlaceByPosition(xAt);
    }
    if (e.left != left || e.right != right) Place(at);
}

void UnitLineIndex::PlaceByPosition(std::size_t at) {
    // Ties keep list order here (the front-most unit depends on it): the entries passed move
    // up by one as a block.
    const XEntry e = byX[at];
    const auto here = byX.begin() + static_cast<std::ptrdiff_t>(at);
    if (at > 0 && ByX{}(e, byX[at - 1])) {
        auto to = std::lower_bound(byX.begin(), here, e, ByX{});
        std::rotate(to, here, here + 1);
    } else if (at + 1 < byX.size() && ByX{}(byX[at + 1], e)) {
        auto to = std::lower_bound(here + 1, byX.end(), e, ByX{});
        std::rotate(here, here + 1, to);
    }
}

void UnitLineIndex::Refresh(const std::vector<UnitController*>& units) {
    if (stale || units.size() != entries.size()) {
        Rebuild(units);
        return;
    }
    // Several questions in a row with no transform changed in between (one unit asking
    // several things) measure nothing.
    const std::uint64_t now = engine::Transform::StampNow();
    if (now == refreshedAt) return;
    bool journalled = engine::Transform::ForEachJournalRecordSince(journalReadAt, [&](const engine::Transform* t) {
        auto found = indexOf.find(t);
        if (found != indexOf.end()) Update(found->second);
    });
    if (!journalled) {
        // Fell behind the journal: every unit is checked.
        for (std::uint32_t i = 0; i < entries.size(); ++i) Update(i);
    } else {
        for (std::uint32_t i : parented) Update(i);
    }
    journalReadAt = engine::Transform::JournalEnd();
    refreshedAt = now;
}

std::pair<std::size_t, std::size_t> UnitLineIndex::Window(float low, float high) {
    // The caller tests every unit exactly; the margin only keeps rounding in the caller's own
    // arithmetic (distances of edges) from dropping a unit right at the interval's ends.
    float margin = 1.f + 1e-4f * std::max(std::abs(low), std::abs(high));
    float from = low - margin - widest;
    float to = high + margin;
    lowEdge = low - margin;
    auto byLeft = [](const Entry& e, float x) { return e.left < x; };
    auto first = std::lower_bound(entries.begin(), entries.end(), from, byLeft);
    auto last = std::upper_bound(first, entries.end(), to, [](float x, const Entry& e) { return x < e.left; });
    return {static_cast<std::size_t>(first - entries.begin()), static_cast<std::size_t>(last - entries.begin())};
}

} // namespace fern
