/*
 * Holds the tutorial's model and running flag, and clears the awaited unit once that unit is
 * reported in view.
 */
#include "battle_ui/TutorialController.h"

#include "battle/IngameEvents.h"
#include "config/UnitConfig.h"

namespace fern {

void TutorialController::UpdateModel(const Model& newModel) { model = newModel; }

void TutorialController::HandleNeanderInTrigger(const engine::Ref<NeanderUnitConfig>& neanderConfig) {
    // Only the config being waited for ends the wait; a report of another one leaves it in place.
    if (waitingForUnitInView == neanderConfig) waitingForUnitInView.reset();
}

void TutorialController::HandleBuildingInViewTrigger(const engine::Ref<BuildingConfig>& buildingConfig) {
    if (waitingForUnitInView == buildingConfig) waitingForUnitInView.reset();
}

void TutorialController::HandleEvent(IngameEvent& ingameEvent) {
    // The tutorial is cancelled when the level ends.
    if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent))
        isTutorialRunning = false;
}

} // namespace fern
