/*
 * Start fills the cage with idle dinos and keeps a handle to each, and Die uses those handles to
 * let them join the game. Without a dino config the list stays empty and the cage falls like a
 * plain gate.
 */
#include "battle/CageController.h"

#include "battle/BattleTemplates.h"
#include "battle/GameController.h"
#include "battle/SpawnArea.h"
#include "battle_ui/HealthBarController.h"
#include "config/DinoUnitConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(CageController)

void CageController::Start() {
    if (!cagedDinoConfig) return;
    engine::Ref<UnitConfig> config = cagedDinoConfig;
    for (engine::Transform* locator : dinoLocators) {
        if (!locator) continue;
        locator->gameObject().SetActive(false);
        // The dino is created without the locator as parent, so it takes the world position: a
        // locator at x 60 with an offset of 15 puts it at 75.
        engine::Vector3 at = locator->position();
        at.x += cagedDinoConfig->upgradeScreenOffset.x;
        engine::GameObject& dino = gameObject().scene().Instantiate(BattleTemplates::ForUnit(*config));
        dino.transform().SetPosition(at);
        UnitController& unit = BaseSpawnArea::InitializeUnit(dino, config, config);
        unit.Idle();
        cagedDinos.emplace_back(unit);
    }
}

void CageController::Die() {
    // A cage that is already dead stops here, so its dinos do not join twice.
    if (!isAlive) return;
    GameController* driver = Driver();
    GateController::Die();
    if (!driver) return;
    // Built from the invincible copy, the freed dinos cannot be hurt for the rest of the level.
    for (auto& handle : cagedDinos)
        if (UnitController* dino = handle.Get()) dino->JoinGame(*driver, false);
}

} // namespace fern
