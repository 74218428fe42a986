#include "worldmap/MainUIController.h"

#include "engine/core/GameObject.h"
#include "worldmap/PlayerResourcesPanel.h"
#include "worldmap/StarterPackPanel.h"
#include "worldmap/WorldMapMainButtonsPanel.h"

namespace fern {

namespace {
void ShowPack(StarterPackPanel* panel, bool show, const engine::Ref<StarterPackConfig>& config) {
    if (!panel) return;
    panel->UpdateModel(config);
    if (panel->gameObject().activeSelf() != show) panel->gameObject().SetActive(show);
}
} // namespace

void MainUIController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    ShowPack(view.starterPackPanel, model.showStarterPackPanel, model.starterPackConfig);
    ShowPack(view.legendaryPackPanel, model.showLegendaryPackPanel, model.legendaryPackConfig);
}

void MainUIController::ShowPanels(bool showMainButtonsPanel, bool showResourcesPanel) {
    if (view.mainButtonsPanel) view.mainButtonsPanel->Show(showMainButtonsPanel, true);
    if (view.playerResourcesPanel) view.playerResourcesPanel->Show(showResourcesPanel, true);
}

} // namespace fern
