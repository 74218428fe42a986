#pragma once
#include <functional>
#include <vector>

#include "engine/platform/Input.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Signal.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace fern::engine {

/// Step 1 of the frame: reads SDL's events (when a window is open) into Input's queue, then
/// applies the queue. Headless it only applies what tests or the bot queued.
///
/// A window close request quits the engine after the frame unless `onQuit` is replaced;
/// resizing updates Screen at once and raises `resized`. Game controllers (SDL's game-controller
/// API) are opened as they connect; their buttons arrive as the Gamepad keys of KeyCode.
class InputSystem : public EngineSystem {
public:
    /// `pollSdl`: read SDL's event queue (needs SDL's video subsystem, i.e. a window).
    explicit InputSystem(bool pollSdl);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Input() override;

    /// What a close request does; by default Engine::Current()->Quit().
    std::function<void()> onQuit;
    /// The drawing area changed size (width, height in pixels).
    Signal<int, int> resized;
    /// Called for F11 pressed (the game switches full screen with it); nothing by default.
    std::function<void()> onToggleFullscreen;

    /// The key a game-controller button (SDL_GameControllerButton) stands for; None for others.
    static KeyCode TranslateControllerButton(int button);

private:
    void Poll();
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(int instanceId);
    void OnControllerAxis(int axis, int value);
    bool poll;
    bool controllersStarted = false;
    std::vector<SDL_GameController*> controllers;
};

} // namespace fern::engine
