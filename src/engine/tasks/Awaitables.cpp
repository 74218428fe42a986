#include "engine/tasks/Awaitables.h"

namespace fern::engine {

Task SecondsScaled(float seconds) {
    // The frame time is taken before waiting, so the first frame counts in full; pausing
    // (time scale 0) subtracts nothing and the wait stands still.
    while (seconds > 0.0f) {
        seconds -= Time::deltaTime();
        co_await NextFrame();
    }
}

} // namespace fern::engine
