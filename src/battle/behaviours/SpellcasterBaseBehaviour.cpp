/*
 * Caches the entered unit as a healer for the derived states; the pointer is null for any other
 * unit, so they must check it.
 */
#include "battle/behaviours/SpellcasterBaseBehaviour.h"

#include "battle/behaviours/HealerUnitController.h"

namespace fern {

void SpellcasterBaseBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                            int layer) {
    UnitBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    spellcasterController = dynamic_cast<HealerUnitController*>(unit);
}

} // namespace fern
