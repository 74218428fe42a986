#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace fern {

/// A 4-ary array min-heap of (element, priority) pairs. Node i's parent is (i - 1) / 4 and its
/// children are 4i + 1 ... 4i + 4. Equal priorities are not first-in-first-out: they come out
/// in whatever order the heap gives, which is deterministic for a given sequence of calls.
template <class T>
class TaskPriorityQueue {
public:
    struct Entry {
        T element;
        int priority;
    };

    /// Appends and moves up while the parent's priority is strictly greater.
    void Enqueue(T element, int priority) {
        nodes.push_back({std::move(element), priority});
        std::size_t i = nodes.size() - 1;
        while (i > 0) {
            const std::size_t parent = (i - 1) / 4;
            if (!(nodes[parent].priority > nodes[i].priority)) break;
            std::swap(nodes[parent], nodes[i]);
            i = parent;
        }
    }

    /// Removes the smallest; false on an empty queue. The last pair moves to the root and down:
    /// towards the smallest child (the first of equal ones) while that child is strictly smaller.
    bool TryDequeue(T& element, int& priority) {
        if (nodes.empty()) return false;
        element = std::move(nodes.front().element);
        priority = nodes.front().priority;
        if (nodes.size() > 1) nodes.front() = std::move(nodes.back());
        nodes.pop_back();
        std::size_t i = 0;
        for (;;) {
            const std::size_t first = 4 * i + 1;
            if (first >= nodes.size()) break;
            std::size_t best = first;
            for (std::size_t c = first + 1; c < first + 4 && c < nodes.size(); ++c)
                if (nodes[c].priority < nodes[best].priority) best = c;
            if (!(nodes[best].priority < nodes[i].priority)) break;
            std::swap(nodes[best], nodes[i]);
            i = best;
        }
        return true;
    }

    std::size_t Count() const { return nodes.size(); }
    bool Empty() const { return nodes.empty(); }
    void Clear() { nodes.clear(); }
    /// The pending pairs in heap order (not sorted).
    const std::vector<Entry>& UnorderedItems() const { return nodes; }

private:
    std::vector<Entry> nodes;
};

} // namespace fern
