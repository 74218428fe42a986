#pragma once
// How the walking states move a unit: forward at its run speed, scaled by frame time, the
// animation speed (slow-downs, freezes) and an optional braking factor.
#include <string_view>

namespace fern::engine {
class Animator;
}

namespace fern {

class UnitController;

struct UnitMovement {
    /// 1 - the progress of a running transition named `brakeA` or `brakeB` (empty names match
    /// nothing), else 1: a unit slows down smoothly while its state blends into attack or wait.
    static float BrakingFactor(const engine::Animator& animator, int layer, std::string_view brakeA,
                               std::string_view brakeB = {});
    /// Moves the unit towards the enemy (direction +1) or away from it (-1) for this frame.
    /// Structures never move.
    static void Walk(UnitController& unit, float direction, float brakingFactor);
};

} // namespace fern
