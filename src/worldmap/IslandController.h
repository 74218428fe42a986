#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "worldmap/IslandPanel.h"

namespace fern {

class IslandConfig;

/// One island of the map (child i of the islands shows island i of the world).
class IslandController : public engine::Component {
public:
    struct Model {
        engine::Ref<IslandConfig> islandConfig;
        IslandPanel::Model islandPanelModel;
    };
    IslandPanel* islandPanel = nullptr;
    Model model;

    void UpdateModel(Model newModel);
    /// An island the world does not have: hidden, and no camera bound reaches it.
    void Deactivate();
    /// Where the island's centre lies along the map (canvas units).
    float MapX() const;
};

} // namespace fern
