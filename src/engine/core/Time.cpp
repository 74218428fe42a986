/*
 * Keeps the game clock in static fields. AdvanceFrame adds one frame's length to the unscaled
 * total and its scaled length to the scaled one.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <string>

#include "engine/core/GameError.h"

namespace fern::engine {

void Time::SetTimeScale(float value) {
    if (!std::isfinite(value) || value < 0.0f)
        throw GameError("Time scale must be a finite number of at least 0, got " + std::to_string(value));
    scale = value;
}

void Time::AdvanceFrame(float unscaledDt) {
    // NaN < 0 is false, so without isfinite a NaN would enter both totals and stay there.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f)
        throw GameError("Frame duration must be a finite number of at least 0, got " + std::to_string(unscaledDt));
    unscaledDelta = unscaledDt;
    // At scale 0.5 a 0.02 s frame yields 0.01 s.
    delta = unscaledDt * scale;
    unscaledTotal += unscaledDt;
    scaledTotal += delta;
    ++frames;
}

void Time::Reset() {
    delta = 0.0f;
    unscaledDelta = 0.0f;
    scale = 1.0f;
    scaledTotal = 0.0;
    unscaledTotal = 0.0;
    frames = 0;
    targetRate = 60;
}

} // namespace fern::engine
