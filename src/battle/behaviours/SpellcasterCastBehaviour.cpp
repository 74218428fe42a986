/*
 * Passes the attack event on to CastHeal, which picks its own target, and ignores it once the
 * healer is dead.
 */
#include "battle/behaviours/SpellcasterCastBehaviour.h"

#include "battle/behaviours/HealerUnitController.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(SpellcasterCastBehaviour)

void SpellcasterCastBehaviour::HandleAttackEvent() {
    if (spellcasterController && spellcasterController->IsAlive()) spellcasterController->CastHeal();
}

} // namespace fern
