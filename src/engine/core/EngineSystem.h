#pragma once

namespace fern::engine {

/// A part of the engine that has work in the frame loop (input, physics, animation, rendering).
/// Register it with Engine::AddSystem; each hook is called once per frame at its step, for the
/// systems in registration order. All hooks default to doing nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// Step 1: read input events into pointer and key state; feed the UI event system.
    virtual void Input() {}
    /// Step 2: move bodies, then report trigger contacts (deliver them with GuardedCall).
    virtual void PhysicsStep() {}
    /// Step 5: animation state machines, state behaviours and clip events.
    virtual void Animate() {}
    /// Step 7: draw the frame. Engine::headless() tells whether a window is there; a headless
    /// renderer draws only when a screenshot is due.
    virtual void Render() {}
    /// Step 8: after the frame is drawn (the audio update: what the frame asked to be made in
    /// the background has had the drawing's time to get ready).
    virtual void AfterRender() {}
};

} // namespace fern::engine
