#include "worldmap/IslandController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fern {

void IslandController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (islandPanel) islandPanel->UpdateModel(model.islandPanelModel);
}

void IslandController::Deactivate() {
    model.islandPanelModel.isInactive = true;
    if (islandPanel) islandPanel->UpdateModel(model.islandPanelModel);
    gameObject().SetActive(false);
}

float IslandController::MapX() const { return engine::RectTransform::Of(gameObject()).anchoredPosition.x; }

} // namespace fern
