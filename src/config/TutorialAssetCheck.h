#pragma once
// The tutorials' part of --check-assets: a step that points at a HUD element or waits for a
// unit that its level does not have would wait for ever in the game, so the check names the
// tutorial and the step. Problems that the asset loader found in a step's own file (an unknown
// trigger or highlight name, ...) are repeated with the tutorial and step they belong to.
#include <string>
#include <vector>

namespace fern::engine {
class AssetDatabase;
}

namespace fern {

class TutorialAssetCheck {
public:
    /// Appends one line per problem of every tutorial catalogue in `database`.
    static void Run(const engine::AssetDatabase& database, std::vector<std::string>& problems);
};

} // namespace fern
