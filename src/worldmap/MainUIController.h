#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern {

class PlayerResourcesPanel;
class StarterPackConfig;
class StarterPackPanel;
class WorldMapMainButtonsPanel;

/// The panels around the map: the resource bar, the main buttons and the two pack offers.
/// The windows manager slides the bars away while windows are open.
class MainUIController : public engine::Component {
public:
    struct View {
        PlayerResourcesPanel* playerResourcesPanel = nullptr;
        WorldMapMainButtonsPanel* mainButtonsPanel = nullptr;
        StarterPackPanel* starterPackPanel = nullptr;
        StarterPackPanel* legendaryPackPanel = nullptr;
    };
    struct Model {
        bool showStarterPackPanel = false;
        engine::Ref<StarterPackConfig> starterPackConfig;
        bool showLegendaryPackPanel = false;
        engine::Ref<StarterPackConfig> legendaryPackConfig;
    };
    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void ShowPanels(bool showMainButtonsPanel, bool showResourcesPanel);
};

} // namespace fern
