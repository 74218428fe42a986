/*
 * Holds the component classes in one shared, unsorted list; lookups and the duplicate check both
 * scan it linearly for an exact name match.
 */
#include "engine/assets/ComponentTypeRegistry.h"

#include "engine/core/GameError.h"

namespace fern::engine {

ComponentTypeRegistry& ComponentTypeRegistry::Instance() {
    // Constructed on the first call, so static initialisers in other source files can register in
    // any order.
    static ComponentTypeRegistry registry;
    return registry;
}

void ComponentTypeRegistry::Register(Entry entry) {
    // During static initialisation nothing catches this, so a duplicate name stops the program at
    // startup.
    if (Find(entry.name)) throw GameError("component type registered twice: " + entry.name);
    entries.push_back(std::make_unique<Entry>(std::move(entry)));
}

const ComponentTypeRegistry::Entry* ComponentTypeRegistry::Find(std::string_view name) const {
    for (const auto& e : entries)
        if (e->name == name) return e.get();
    return nullptr;
}

std::vector<std::string> ComponentTypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const auto& e : entries) names.push_back(e->name);
    return names;
}

} // namespace fern::engine
