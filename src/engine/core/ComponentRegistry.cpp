/*
 * Keeps running components in a flat list in which each component stores its own index, so removal
 * needs no search. Removed entries become null until compaction, which keeps the order and
 * renumbers the survivors.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace fern::engine {

void ComponentRegistry::Add(Component& c) {
    if (c.registrySlot >= 0) return;
    // Compacting early keeps the list from growing when many components come and go: 65 holes in
    // 129 entries trigger it, 65 in 130 do not.
    if (walking == 0 && holes > 64 && holes * 2 > static_cast<int>(list.size())) Compact();
    c.registrySlot = static_cast<int>(list.size());
    list.push_back(&c);
    if (!c.started) startPending = true;
}

void ComponentRegistry::Remove(Component& c) {
    if (c.registrySlot < 0) return;
    // Erasing here would shift the stored slots and the index of a running walk.
    list[static_cast<std::size_t>(c.registrySlot)] = nullptr;
    c.registrySlot = -1;
    ++holes;
}

template <class F>
void ComponentRegistry::Walk(F&& call) {
    ++walking;
    // Only the part that existed when the walk began: components added meanwhile wait a frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) call(*c);
    }
    --walking;
}

void ComponentRegistry::RunStart() {
    if (!startPending) return;
    // Cleared before the walk, so a component added by a Start callback requests another pass.
    startPending = false;
    Walk([](Component& c) {
        if (c.started) return;
        c.started = true;
        GuardedCall(c, "Start", [&] { c.Start(); });
    });
}

void ComponentRegistry::RunUpdate() {
    Walk([](Component& c) {
        if (c.started) GuardedCall(c, "Update", [&] { c.Update(); });
    });
}

void ComponentRegistry::RunLateUpdate() {
    Walk([](Component& c) {
        if (c.started) GuardedCall(c, "LateUpdate", [&] { c.LateUpdate(); });
    });
}

void ComponentRegistry::Compact() {
    if (walking > 0 || holes == 0) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->registrySlot = static_cast<int>(i);
    holes = 0;
}

} // namespace fern::engine
