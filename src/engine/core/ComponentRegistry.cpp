#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace fern::engine {

namespace {

int Append(std::vector<Component*>& list, Component& c) {
    list.push_back(&c);
    return static_cast<int>(list.size()) - 1;
}

/// Empties the component's place in `list`; 1 when it had one.
int Vacate(std::vector<Component*>& list, int& slot) {
    if (slot < 0) return 0;
    list[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    return 1;
}

/// Holes below this many are left alone (small scenes never compact); above it, once they are
/// an eighth of the lists.
constexpr int kHoleSlack = 64;

} // namespace

void ComponentRegistry::Add(Component& c) {
    if (c.registrySlot >= 0) return;
    Compact();
    c.registrySlot = 0;  // registered (there is no list of all components to hold a place in)
    ++count;
    if (c.runsUpdate) c.updateSlot = Append(updateList, c);
    if (c.runsLateUpdate) c.lateUpdateSlot = Append(lateUpdateList, c);
    if (!c.started) c.startSlot = Append(startList, c);
}

void ComponentRegistry::Remove(Component& c) {
    if (c.registrySlot < 0) return;
    c.registrySlot = -1;
    --count;
    holes += Vacate(updateList, c.updateSlot) + Vacate(lateUpdateList, c.lateUpdateSlot);
    Vacate(startList, c.startSlot);
}

template <class F>
void ComponentRegistry::Walk(std::vector<Component*>& walked, F&& call) {
    ++walking;
    // Only the part that existed when the walk began: components added meanwhile wait a frame.
    const std::size_t count = walked.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = walked[i]) call(*c);
    }
    --walking;
}

void ComponentRegistry::RunStart() {
    if (startList.empty()) return;
    // As a walk of the full list: only the part that existed when the walk began starts now.
    const std::size_t count = startList.size();
    Walk(startList, [](Component& c) {
        c.startSlot = -1;
        if (c.started) return;
        c.started = true;
        GuardedCall(c, "Start", [&] { c.Start(); });
    });
    // Those walked are done (or were removed); the ones added meanwhile move to the front.
    startList.erase(startList.begin(), startList.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < startList.size(); ++i)
        if (startList[i]) startList[i]->startSlot = static_cast<int>(i);
}

void ComponentRegistry::RunUpdate() {
    Walk(updateList, [](Component& c) {
        if (c.started) GuardedCall(c, "Update", [&] { c.Update(); });
    });
}

void ComponentRegistry::RunLateUpdate() {
    Walk(lateUpdateList, [](Component& c) {
        if (c.started) GuardedCall(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
}

namespace {

/// Closes the holes of `list` and renumbers the components that moved (those after the first
/// hole; the ones before keep their place).
template <class Slot>
void CloseHoles(std::vector<Component*>& list, Slot slot) {
    auto firstHole = std::find(list.begin(), list.end(), nullptr);
    if (firstHole == list.end()) return;
    const std::size_t from = static_cast<std::size_t>(firstHole - list.begin());
    list.erase(std::remove(firstHole, list.end(), nullptr), list.end());
    for (std::size_t i = from; i < list.size(); ++i) slot(*list[i]) = static_cast<int>(i);
}

} // namespace

void ComponentRegistry::Compact() {
    if (walking > 0 || holes <= kHoleSlack) return;
    if (static_cast<std::size_t>(holes) * 8 < updateList.size() + lateUpdateList.size()) return;
    Close();
}

void ComponentRegistry::Close() {
    CloseHoles(updateList, [](Component& c) -> int& { return c.updateSlot; });
    CloseHoles(lateUpdateList, [](Component& c) -> int& { return c.lateUpdateSlot; });
    holes = 0;
}

} // namespace fern::engine
