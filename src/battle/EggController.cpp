/*
 * Runs the egg as a unit whose health is shown in stages and whose death loses the level. Each hit
 * compares the health state before and after the base damage, then asks for the vignette and the
 * out-of-view warning; Update takes the warning down once the egg is in view. Die raises the loss
 * event before the camera pan.
 */
#include "battle/EggController.h"

#include "battle/CameraController.h"
#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/HealthBarController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(EggController)

int EggController::HealthState(int hp) const {
    if (hp <= 0) return 0;
    // Without a config or with a maximum of 0, an egg that has hit points counts as full. With a
    // maximum of 1000, 250 is exactly a quarter and gives state 2, while 249 gives state 1.
    double fraction = unitConfig && unitConfig->health.maxHealth > 0
                          ? static_cast<double>(hp) / static_cast<double>(unitConfig->health.maxHealth)
                          : 1.0;
    if (fraction < 0.25) return 1;
    if (fraction < 0.50) return 2;
    if (fraction < 0.75) return 3;
    return 4;
}

void EggController::ReceiveDamage(int damage, int extraDamage) {
    if (!isAlive) return;  // a fallen egg neither flashes nor warns
    int before = HealthState(hitPoints);
    UnitController::ReceiveDamage(damage, extraDamage);
    int after = HealthState(hitPoints);
    if (after != before) {
        // Only the state reached is shown: a big hit skips the states in between.
        static constexpr const char* triggers[] = {"Destroy", "Dmg_3", "Dmg_2", "Dmg_1"};
        // State 4 has no trigger, hence the bound. Falling from 800 to 200 of 1000 goes from state
        // 4 to 1 and sets Dmg_3.
        if (after < 4) SetAnimationTrigger(triggers[after]);
    }
    IngameEvents::DamageVignette();
    UpdateEggInDangerNotifier(true);
}

void EggController::Update() {
    UnitController::Update();
    UpdateEggInDangerNotifier(false);
}

void EggController::UpdateEggInDangerNotifier(bool tookDamage) {
    GameController* driver = Driver();
    if (!driver || !eggInDangerNotifier) return;
    bool inView = driver->ingameCamera && IsInView(*driver->ingameCamera);
    if (tookDamage && !inView)
        eggInDangerNotifier->Show(true);
    else if (!tookDamage && inView)
        eggInDangerNotifier->Show(false);
}

void EggController::Die() {
    if (!isAlive) return;
    engine::Log::Info("THE egg got destroyed!");
    float eggX = Center().x;
    UnitController::Die();
    IngameEvents::LevelLost();
    IngameEvents::PanCamera(eggX);
}

} // namespace fern
