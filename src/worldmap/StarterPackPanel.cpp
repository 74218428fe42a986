#include "worldmap/StarterPackPanel.h"

#include "battle_ui/ButtonController.h"
#include "metagame/MetagameEvents.h"

namespace fern {

void StarterPackPanel::UpdateModel(const engine::Ref<StarterPackConfig>& config) {
    model.starterPackConfig = config;
    if (!view.buttonController) return;
    ButtonController::Model buttonModel = view.buttonController->model;
    buttonModel.onClick = [config] { MetagameEvents::ShowStarterPackWindow(config); };
    view.buttonController->UpdateModel(std::move(buttonModel));
}

} // namespace fern
