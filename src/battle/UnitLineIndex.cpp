#include "battle/UnitLineIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/UnitController.h"
#include "engine/core/Transform.h"

namespace fern {

void UnitLineIndex::Measure(Entry& entry) {
    entry.transform = &entry.unit->transform();
    entry.measuredAt = engine::Transform::StampNow();
    engine::Bounds b = entry.unit->Bounds();
    entry.left = b.center.x - b.extents.x;
    entry.right = b.center.x + b.extents.x;
    // An edge that is no number never compares: such a unit is near everything, as the full
    // scan would test it too (and the sort stays well-defined).
    if (std::isnan(entry.left) || std::isnan(entry.right)) {
        entry.left = -std::numeric_limits<float>::infinity();
        entry.right = std::numeric_limits<float>::infinity();
    }
}

void UnitLineIndex::Refresh(const std::vector<UnitController*>& units) {
    auto byLeft = [](const Entry& a, const Entry& b) {
        if (a.left != b.left) return a.left < b.left;
        return a.listIndex < b.listIndex;
    };
    if (units != list) {
        list = units;
        entries.resize(units.size());
        for (std::size_t i = 0; i < units.size(); ++i) {
            entries[i].unit = units[i];
            entries[i].listIndex = static_cast<std::uint32_t>(i);
            Measure(entries[i]);
        }
        std::sort(entries.begin(), entries.end(), byLeft);
    } else {
        // Several questions in a row with no transform changed in between (one unit asking
        // several things) measure nothing.
        if (refreshedAt != 0 && engine::Transform::StampNow() == refreshedAt) return;
        bool moved = false;
        for (Entry& e : entries) {
            if (e.transform == &e.unit->transform() && e.transform->IsUnchangedSince(e.measuredAt)) continue;
            float left = e.left, right = e.right;
            Measure(e);
            moved = moved || e.left != left || e.right != right;
        }
        // Units move little between two questions: an insertion sort is close to one pass.
        if (moved) {
            for (std::size_t i = 1; i < entries.size(); ++i) {
                if (!byLeft(entries[i], entries[i - 1])) continue;
                Entry e = entries[i];
                std::size_t j = i;
                for (; j > 0 && byLeft(e, entries[j - 1]); --j) entries[j] = entries[j - 1];
                entries[j] = e;
            }
        }
    }
    refreshedAt = engine::Transform::StampNow();
    widest = 0.f;
    for (const Entry& e : entries) widest = std::max(widest, e.right - e.left);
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
