#pragma once
#include "engine/core/EngineSystem.h"

namespace fern::engine {

class Animator;

/// Steps every active and enabled Animator at frame step 5, in the order they were enabled:
/// by Time::deltaTime() (Time::unscaledDeltaTime() for UpdateMode::UnscaledTime) times the
/// animator's speed. An animator enabled during the step waits for the next frame. Stepping
/// allocates nothing once the animators have warmed up.
///
/// Add one to the engine (Engine::AddSystem) at start-up; animators register themselves with it
/// while they are enabled, whether or not a system is running.
class AnimationSystem : public EngineSystem {
public:
    void Animate() override;

    /// Animators currently active and enabled.
    static int ActiveCount();

private:
    friend class Animator;
    static void Add(Animator& animator);
    static void Remove(Animator& animator);
};

} // namespace fern::engine
