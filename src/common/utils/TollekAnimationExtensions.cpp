#include "common/utils/TollekAnimationExtensions.h"

#include <charconv>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"

namespace fern {

namespace {

/// The shortest text that reads back as the same float (0.5, -0.016666668).
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

engine::Task TollekAnimationExtensions::WaitForStateFinishedAsync(engine::Animator& animation, std::string stateName,
                                                                  int layerIndex, float timeout) {
    // Held weakly: the routine may outlive the unit it waits on.
    engine::Handle<engine::Animator> animator(&animation);
    bool entered = false;
    while (true) {
        if (timeout <= 0.f) {
            engine::Log::Error("WaitForStateFinishedAsync(" + stateName + ", " + std::to_string(layerIndex) + ", " +
                               FloatText(timeout) + ") timed out!");
            co_return;
        }
        engine::Animator* a = animator.Get();
        if (!a) co_return;
        engine::AnimatorStateInfo state = a->GetCurrentStateInfo(layerIndex);
        if (state.IsName(stateName)) {
            entered = true;
            if (state.normalizedTime >= 1.f) co_return;
        } else if (entered) {
            co_return;
        }
        co_await engine::NextFrame();
        timeout -= engine::Time::deltaTime();
    }
}

} // namespace fern
