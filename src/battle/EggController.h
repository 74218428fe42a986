#pragma once
#include "battle/UnitController.h"

namespace fern {

class EggInDangerNotifier;

/// The dino egg the Neanders must break. Its fall loses the level.
class EggController : public UnitController {
public:
    /// Optional HUD warning shown while the egg is hit out of view.
    EggInDangerNotifier* eggInDangerNotifier = nullptr;

    FERN_COMPONENT(EggController, UnitController, eggInDangerNotifier)

    /// 0 destroyed, 1 below 25 %, 2 below 50 %, 3 below 75 % of maxHealth, else 4.
    int HealthState(int hitPoints) const;

    /// Base rules; a changed state sets "Destroy", "Dmg_3", "Dmg_2" or "Dmg_1"; then the
    /// damage vignette and the danger warning.
    void ReceiveDamage(int damage, int extraDamage) override;
    void Update() override;
    /// Base death, then LevelLostEvent and a camera pan to the egg.
    void Die() override;

private:
    /// Shows the warning when hit out of view, hides it when not hit and in view.
    void UpdateEggInDangerNotifier(bool tookDamage);
};

} // namespace fern
