/*
 * Turns a unit's run speed into one frame's step along x and works out how far a blend should slow
 * that step.
 */
#include "battle/behaviours/UnitMovement.h"

#include "battle/UnitController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace fern {

float UnitMovement::BrakingFactor(const engine::Animator& animator, int layer, std::string_view brakeA,
                                  std::string_view brakeB) {
    if (!animator.IsInTransition(layer)) return 1.f;
    engine::AnimatorTransitionInfo transition = animator.GetTransitionInfo(layer);
    // A matching transition that is 25% done gives 1 - 0.25 = 0.75 of full speed.
    if ((!brakeA.empty() && transition.IsName(brakeA)) || (!brakeB.empty() && transition.IsName(brakeB)))
        return 1.f - transition.normalizedTime;
    return 1.f;
}

void UnitMovement::Walk(UnitController& unit, float direction, float brakingFactor) {
    if (!unit.unitConfig || unit.IsStructure()) return;
    // With run speed 2, attack direction 1 and direction -1 the velocity is -2; a 0.02 s frame at
    // animation speed 0.5 without braking then steps -0.02.
    const float velocityX = unit.unitConfig->movement.runSpeed * unit.AttackDirectionX() * direction;
    const float step = velocityX * engine::Time::deltaTime() * brakingFactor * unit.GetAnimationSpeed();
    if (step != 0.f) unit.Move({step, 0.f, 0.f});
}

} // namespace fern
