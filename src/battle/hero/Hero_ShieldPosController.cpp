/*
 * Copies the followed transform's position onto this object in LateUpdate, and does nothing
 * without one.
 */
#include "battle/hero/Hero_ShieldPosController.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"

namespace fern {

FERN_COMPONENT_IMPL(Hero_ShieldPosController)

void Hero_ShieldPosController::LateUpdate() {
    if (hero) transform().SetPosition(hero->position());
}

} // namespace fern
