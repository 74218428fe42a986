#include "common/utils/TollekTaskExtensions.h"

namespace fern {

engine::Task TollekTaskExtensions::SecondsScaled(float seconds) {
    while (seconds > 0.f) {
        seconds -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

engine::Task TollekTaskExtensions::SecondsUnscaled(float seconds) {
    // Truncated to whole milliseconds, as a millisecond delay would be.
    auto milliseconds = static_cast<long long>(seconds * 1000.f);
    if (milliseconds <= 0) co_return;
    co_await engine::SecondsUnscaled(static_cast<float>(milliseconds) / 1000.f);
}

} // namespace fern
