/*
 * Keeps one process-wide list of behaviour entries, searched linearly by exact name, and refuses a
 * second entry of the same name.
 */
#include "engine/animation/StateMachineBehaviourRegistry.h"

#include "engine/core/GameError.h"

namespace fern::engine {

StateMachineBehaviourRegistry& StateMachineBehaviourRegistry::Instance() {
    static StateMachineBehaviourRegistry registry;
    return registry;
}

void StateMachineBehaviourRegistry::Register(Entry entry) {
    if (Find(entry.name)) throw GameError("state behaviour registered twice: " + entry.name);
    // Each entry has its own allocation, so pointers handed out by Find survive later growth of
    // the vector.
    entries.push_back(std::make_unique<Entry>(std::move(entry)));
}

const StateMachineBehaviourRegistry::Entry* StateMachineBehaviourRegistry::Find(std::string_view name) const {
    for (const auto& e : entries)
        if (e->name == name) return e.get();
    return nullptr;
}

} // namespace fern::engine
