/*
 * Walks the unit forward each update and looks for a reason to stop walking. Until an attack has
 * been triggered, it tests the shape shift, then a target in reach, then closeness to an enemy;
 * the general wait test comes last. OnStateEnter resets the attack flag and draws a new approach
 * offset for each visit.
 */
#include "battle/behaviours/UnitAdvanceBehaviour.h"

#include <cmath>

#include "battle/UnitController.h"
#include "battle/behaviours/UnitMovement.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"
#include "engine/core/Random.h"

namespace fern {

FERN_STATE_BEHAVIOUR_IMPL(UnitAdvanceBehaviour)

void UnitAdvanceBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                        int layer) {
    UnitBaseBehaviour::OnStateEnter(animator, stateInfo, layer);
    hasTarget = false;
    randomApproachOffset = 0.f;
    if (unit && unit->unitConfig && unit->unitConfig->attack.range > 0) {
        const float maxOffset = 0.2f * static_cast<float>(unit->unitConfig->attack.range);
        // Range is inclusive at both ends; keep the offset strictly below the maximum.
        randomApproachOffset = engine::Random::Range(0.f, maxOffset);
        if (randomApproachOffset >= maxOffset) randomApproachOffset = 0.f;
    }
}

void UnitAdvanceBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int layer) {
    if (!unit || !unit->unitConfig || !unit->IsAlive()) return;
    UnitMovement::Walk(*unit, 1.f, UnitMovement::BrakingFactor(animator, layer, "BreakAndAttack", "BreakAndWait"));

    if (!hasTarget) {
        TestShapeShift();
        // Checked again because the call above may have shifted the unit, and one that is no
        // longer alive must not go on to attack.
        if (!unit->IsAlive()) return;
        if (UnitController* target = unit->FindTarget(unit->unitConfig->attack)) {
            if (unit->IsStealthed()) {
                // A stealthed unit is a one-shot: reaching anything it could attack ends it.
                unit->Die();
                return;
            }
            // With range 10 the offset lies below 2; an offset of 1.5 makes the unit attack at
            // distance 8.5 or less. A target found beyond that leaves hasTarget false, so the unit
            // keeps closing in.
            const float reach = static_cast<float>(unit->unitConfig->attack.range) - randomApproachOffset;
            if (std::abs(unit->Delta(*target)) <= reach) {
                animator.SetTrigger("Attack");
                hasTarget = true;
            }
        }
        if (!hasTarget && unit->IsTooCloseToEnemy()) {
            animator.SetBool("Wait", true);
            return;
        }
    }
    if (unit->ShouldWait()) animator.SetBool("Wait", true);
}

// Relies on the caller having checked unit and its config.
void UnitAdvanceBehaviour::TestShapeShift() {
    const ShapeShifterConfig& shifter = unit->unitConfig->shapeShifter;
    const int distance = shifter.distance;
    bool shouldShift = false;
    switch (shifter.trigger) {
    case ShapeShiftingTrigger::ReachingTheEgg: {
        const int toEgg = unit->DistanceToEgg();
        // A negative distance does not trigger the shift, while exactly 0 does.
        shouldShift = toEgg >= 0 && toEgg <= distance;
        break;
    }
    case ShapeShiftingTrigger::ApproachingTheFront: {
        const int toFront = unit->DistanceToFront();
        shouldShift = toFront >= 0 && toFront <= distance;
        break;
    }
    case ShapeShiftingTrigger::PassingTheFront: {
        const int toFront = unit->DistanceToFront();
        // Needs a negative distance: with distance 5, -5 shifts and -4 does not. Widening before
        // the negation keeps the smallest int from overflowing.
        shouldShift = toFront < 0 && -static_cast<long long>(toFront) >= distance;
        break;
    }
    default: break;
    }
    if (shouldShift) unit->ShapeShift();
}

} // namespace fern
