#include "battle/HeroController.h"

#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle/effects/HeroSpellCaster.h"
#include "battle/effects/ShieldFX.h"
#include "battle_ui/HealthBarController.h"
#include "config/HeroUnitConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_COMPONENT_IMPL(HeroController)

bool HeroController::HasShield() const { return shieldFx && shieldFx->ActiveInHierarchy(); }

const HeroUnitConfig* HeroController::heroConfig() const {
    return dynamic_cast<const HeroUnitConfig*>(unitConfig.get());
}

void HeroController::Die() {
    if (!isAlive) return;
    engine::Log::Info("Hero has died!");
    UnitController::Die();
    IngameEvents::HeroDied();
}

void HeroController::HandleDiedAnimationEvent() {
    StopAllEffects();
    if (respawnPosition) transform().SetPosition(*respawnPosition);
}

void HeroController::Respawn() {
    GameController* driver = Driver();
    if (!driver) return;
    JoinGame(*driver, true);
    IngameEvents::HeroRespawned();
}

void HeroController::HandleEvent(IngameEvent& ingameEvent) {
    auto* cast = dynamic_cast<CastSpellAction*>(&ingameEvent);
    if (!cast || !cast->spell || !isAlive) return;
    ShieldFX* shield = shieldFx ? shieldFx->GetComponent<ShieldFX>() : nullptr;
    HeroSpellCaster(*this, shield, {}).Cast(*cast->spell);
}

} // namespace fern
