#pragma once
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"

namespace fern {

/// Awaitable delays for game code.
struct TollekTaskExtensions {
    /// Waits `seconds` of game time: while seconds > 0, subtract the scaled frame time, then
    /// wait a frame. It stands still while the game is paused (time scale 0).
    static engine::Task SecondsScaled(float seconds);
    /// Waits `seconds` of real time (whole milliseconds), independent of frames and of the
    /// time scale.
    static engine::Task SecondsUnscaled(float seconds);
};

} // namespace fern
