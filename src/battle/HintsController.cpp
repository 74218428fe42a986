#include "battle/HintsController.h"

#include "battle/IngameEvents.h"

namespace fern {

void HintsController::HandleEvent(IngameEvent& ingameEvent) {
    if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent)) EnableHints(false);
}

} // namespace fern
