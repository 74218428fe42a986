/*
 * Keeps asset factories in registration order and finds them by a linear scan for the exact name.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>

#include "engine/core/GameError.h"

namespace fern::engine {

AssetRegistry& AssetRegistry::Instance() {
    // Built on the first call, so static initialisers in other source files can register in
    // whatever order they run.
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::Register(std::string_view typeName, Factory factory) {
    for (auto& [name, existing] : factories)
        if (name == typeName) throw GameError("asset type registered twice: " + std::string(typeName));
    factories.emplace_back(std::string(typeName), factory);
}

Ref<Asset> AssetRegistry::Create(std::string_view typeName) const {
    for (const auto& [name, factory] : factories)
        if (name == typeName) return factory();
    // An unknown name is no exception here; the loader reports it as a problem of the file and
    // continues.
    return nullptr;
}

bool AssetRegistry::IsRegistered(std::string_view typeName) const {
    return std::any_of(factories.begin(), factories.end(), [&](const auto& f) { return f.first == typeName; });
}

std::vector<std::string> AssetRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& f : factories) names.push_back(f.first);
    return names;
}

} // namespace fern::engine
