#pragma once
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Signal.h"

namespace fern::engine {

/// Step 1 of the frame: reads SDL's events (when a window is open) into Input's queue, then
/// applies the queue. Headless it only applies what tests or the bot queued.
///
/// A window close request quits the engine after the frame unless `onQuit` is replaced;
/// resizing updates Screen at once and raises `resized`.
class InputSystem : public EngineSystem {
public:
    /// `pollSdl`: read SDL's event queue (needs SDL's video subsystem, i.e. a window).
    explicit InputSystem(bool pollSdl);

    void Input() override;

    /// What a close request does; by default Engine::Current()->Quit().
    std::function<void()> onQuit;
    /// The drawing area changed size (width, height in pixels).
    Signal<int, int> resized;
    /// Called for F11 pressed (the game switches full screen with it); nothing by default.
    std::function<void()> onToggleFullscreen;

private:
    void Poll();
    bool poll;
};

} // namespace fern::engine
