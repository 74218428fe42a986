#include "battle/DinoArmorController.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern {

FERN_COMPONENT_IMPL(DinoArmorController)

void DinoArmorController::SetLevel(int dinoLevel) {
    HideAll();
    // Ten levels need nine armor pieces: from level 4 on, a window of three pieces moves up.
    if (dinoLevel == 2) {
        Show(0);
    } else if (dinoLevel == 3) {
        Show(0);
        Show(1);
    } else if (dinoLevel >= 4 && dinoLevel <= 10) {
        Show(dinoLevel - 4);
        Show(dinoLevel - 3);
        Show(dinoLevel - 2);
    }
}

} // namespace fern
