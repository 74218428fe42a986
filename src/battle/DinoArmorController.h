#pragma once
#include "battle/DinoItemController.h"

namespace fern {

/// Shows a dino's armor pieces by its level: level 2 -> piece 0, level 3 -> pieces 0 and 1,
/// level L from 4 to 10 -> pieces L-4, L-3 and L-2, any other level none.
class DinoArmorController : public DinoItemController {
public:
    FERN_COMPONENT(DinoArmorController, DinoItemController)

    void SetLevel(int dinoLevel) override;
};

} // namespace fern
