/*
 * Walks a living unit forward at full run speed on every update of the charge state. It derives
 * straight from the engine's behaviour, so it subscribes to no clip events.
 */
#include "battle/behaviours/UnitChargeBehaviour.h"

#include "battle/UnitController.h"
#include "battle/behaviours/UnitMovement.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitChargeBehaviour)

void UnitChargeBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    unit = animator.GetComponentInParent<UnitController>();
}

void UnitChargeBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Repeats the lookup on each update until a unit is found.
    if (!unit) unit = animator.GetComponentInParent<UnitController>();
    if (unit && unit->IsAlive()) UnitMovement::Walk(*unit, 1.f, 1.f);
}

} // namespace fern
