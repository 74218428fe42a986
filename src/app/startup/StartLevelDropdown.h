#pragma once
#include <functional>
#include <string>
#include <vector>

#include "config/LevelId.h"
#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
}

namespace fern {

class RootConfig;

/// The start screen's debug jump to a level: an island list, a level list, a label and a go
/// button. Going starts a new game with every level before the chosen one won with three stars
/// and opens the world map.
class StartLevelDropdown {
public:
    struct Model {
        engine::Ref<RootConfig> rootConfig;
        LevelId gotoLevelId;
    };
    Model model;
    /// The list entries: "{n} - {background asset name}" per island, "1" … "n" per level.
    std::vector<std::string> islandOptions;
    std::vector<std::string> levelOptions;
    std::string gotoLevelLabel;
    /// Carries the metagame events out while the jump runs; set by the start screen.
    std::function<void()> ensureMetagame;

    /// The first frame: the last played level, then the lists.
    void Start();
    void SelectIsland(int islandIdx);
    void SelectLevel(int levelIdx);
    /// The go button; `scene` is the start screen's scene, which is left.
    void Go(engine::Scene& scene);

private:
    void Fill();
};

} // namespace fern
