#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace fern::engine {

/// Maps the "type" names of asset files to the classes that load them.
/// Classes register themselves through FERN_ASSET_IMPL during static initialisation.
class AssetRegistry {
public:
    using Factory = Ref<Asset> (*)();

    static AssetRegistry& Instance();

    void Register(std::string_view typeName, Factory factory);
    /// A new default asset of the named class, or empty when the name is not registered.
    Ref<Asset> Create(std::string_view typeName) const;
    bool IsRegistered(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    std::vector<std::pair<std::string, Factory>> factories;
};

} // namespace fern::engine
