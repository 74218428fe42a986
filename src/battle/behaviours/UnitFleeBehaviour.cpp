/*
 * Turns the unit left and walks it backwards on each update, then faces it right again on exit.
 * The unit is the one found by the base class on entry.
 */
#include "battle/behaviours/UnitFleeBehaviour.h"

#include "battle/UnitController.h"
#include "battle/behaviours/UnitMovement.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitFleeBehaviour)

void UnitFleeBehaviour::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    // At animation speed 0 the unit keeps its facing as well as its place.
    if (!unit || unit->GetAnimationSpeed() <= 0.f) return;
    unit->Face(UnitController::Direction::Left);
    UnitMovement::Walk(*unit, -1.f, 1.f);
}

void UnitFleeBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                    int layer) {
    if (unit) unit->Face(UnitController::Direction::Right);
    // Ends the clip-event subscription made on entry.
    UnitBaseBehaviour::OnStateExit(animator, stateInfo, layer);
}

} // namespace fern
