#pragma once
#include <vector>

#include "battle/GateController.h"

namespace fern {

class DinoUnitConfig;

/// The last gate of a level that unlocks a dino on its first play: it holds copies of that dino
/// (one per locator) that are set free when the cage falls. The caged dinos are not in the
/// game until then: no unit list, no targeting, no movement.
class CageController : public GateController {
public:
    /// One caged dino is placed at each locator.
    std::vector<engine::Transform*> dinoLocators;
    std::vector<engine::Handle<UnitController>> cagedDinos;
    /// Given by the level driver: an invincible copy of the dino the level unlocks.
    engine::Ref<DinoUnitConfig> cagedDinoConfig;

    FERN_COMPONENT(CageController, GateController, dinoLocators)

    /// Places the caged dinos (the first frame, once cagedDinoConfig is known).
    void Start() override;
    /// The gate's destruction, then every caged dino joins the game.
    void Die() override;
};

} // namespace fern
