#pragma once
#include <string>

#include "engine/tasks/Task.h"

namespace fern::engine {
class Animator;
} // namespace fern::engine

namespace fern {

/// Waits on animation states from routines.
struct TollekAnimationExtensions {
    /// Finishes when the layer's current state `stateName` has played through once (normalized
    /// time >= 1) or, after it was entered, when the layer has moved on to another state. The
    /// first check happens at once, then once per frame, counting the scaled frame time off
    /// `timeout`; when that has run out the error "WaitForStateFinishedAsync({0}, {1}, {2})
    /// timed out!" (state name, layer, remaining time-out) is logged and the wait ends normally.
    /// An animator that is destroyed meanwhile ends the wait too.
    static engine::Task WaitForStateFinishedAsync(engine::Animator& animation, std::string stateName, int layerIndex,
                                                  float timeout);
};

} // namespace fern
