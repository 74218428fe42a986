#pragma once
// The world map tutorial's part of --check-assets: a step pointing at a level dot or an island
// the world does not have, a camera pan to an island outside it, a dialog without a speaker,
// a step pointing into the upgrade window before any step has it opened, or a topic that
// nothing starts, named with the topic and the step. Problems the asset loader
// found in a step's own file (an unknown trigger or highlight name) are repeated the same way.
#include <string>
#include <vector>

namespace fern::engine {
class AssetDatabase;
}

namespace fern {

class MetagameTutorialAssetCheck {
public:
    /// Appends one line per problem.
    static void Run(const engine::AssetDatabase& database, std::vector<std::string>& problems);
};

} // namespace fern
