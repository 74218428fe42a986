#pragma once
// The level being played, named on the HUD under the star timer: the island and "Level 1-3",
// as the world map numbers it. (The apple panel's level is the apple tree's.)
#include <string>

#include "engine/core/Component.h"

namespace fern::engine {
class Text;
}

namespace fern {

class IslandConfig;
class RootConfig;

class LevelBadge : public engine::Component {
public:
    struct View {
        engine::Text* islandName = nullptr;
        engine::Text* levelName = nullptr;
    };
    View view;

    /// The one-based "island-level" number of the level being played ("1-3"); empty when the
    /// world does not hold it (a level started on its own).
    static std::string LevelNumber(const RootConfig& root);
    /// The islands table's entry of an island's name: "fernwood-island.name" for "Fernwood Island".
    static std::string IslandNameEntry(const IslandConfig& island);

    /// Names the root's island and level; hides the badge when there is no level to name.
    void UpdateModel(const RootConfig* root);
};

} // namespace fern
