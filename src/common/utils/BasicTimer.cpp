#include "common/utils/BasicTimer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace fern {

float BasicTimer::Progress() const {
    if (duration <= 0.f) return 1.f;
    return std::clamp(time / duration, 0.f, 1.f);
}

bool BasicTimer::UpdateScaled() { return UpdateBy(engine::Time::deltaTime()); }

bool BasicTimer::UpdateUnscaled() { return UpdateBy(engine::Time::unscaledDeltaTime()); }

bool BasicTimer::UpdateBy(float dt) {
    if (state != State::Running) return false;
    if (duration > 0.f) {
        float ratio = time / duration;
        if (ratio < 0.f || std::min(ratio, 1.f) < 1.f) {
            time += dt;
            return false;
        }
    }
    state = State::Finished;
    return true;
}

} // namespace fern
