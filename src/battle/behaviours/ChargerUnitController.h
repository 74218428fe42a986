#pragma once
#include "battle/UnitController.h"

namespace fern {

/// A unit that charges through the enemy line: every enemy it touches on its own level (ground
/// or air) takes what is left of its charge power, and the charge ends when the power is spent.
class ChargerUnitController : public UnitController {
public:
    /// Damage left to hand out; the patched attack damage when joining.
    int chargePower = 0;

    FERN_COMPONENT(ChargerUnitController, UnitController)

    void JoinGame(GameController& gameController, bool resetAnimation) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    /// Hits `victim` with the rest of the charge; dies when it is spent or the attack charges once.
    void Charge(UnitController& victim);
};

} // namespace fern
