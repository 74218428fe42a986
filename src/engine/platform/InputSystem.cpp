/*
 * Once a frame, turns waiting SDL events into entries in the engine's input queue and then applies
 * that queue. Poll leaves key and pointer state alone, so game code sees the changes together once
 * BeginFrame has run. The quit and full-screen hooks come last because they test flags that
 * BeginFrame sets. Window size changes don't wait for the queue: they reach Screen and the resize
 * listeners while events are still being read.
 */
#include "engine/platform/InputSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Screen.h"

namespace fern::engine {

namespace {

// Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these runs
// unbroken and in SDL's order. For example, SDLK_c is 2 past SDLK_a and gives A + 2, which is C.
// Keys with no counterpart become None, which Poll drops.
KeyCode Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKQUOTE: return KeyCode::Backquote;
    default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, so the values are mapped by case, not by
// subtracting one. Further buttons give -1, which Poll skips.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

InputSystem::InputSystem(bool pollSdl) : poll(pollSdl) {
    // The engine is looked up when the request arrives, so this system can be built before one is
    // current. With no current engine the request does nothing.
    onQuit = [] {
        if (Engine* e = Engine::Current()) e->Quit();
    };
}

void InputSystem::Input() {
    if (poll) Poll();
    // Must follow Poll, or fresh events would wait until the next frame. The engine:: prefix is
    // needed because plain Input names this method inside the class.
    engine::Input::BeginFrame();
    if (engine::Input::quitRequestedThisFrame() && onQuit) onQuit();
    if (engine::Input::GetKeyDown(KeyCode::F11) && onToggleFullscreen) onToggleFullscreen();
}

void InputSystem::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine::Input::QueueQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Screen is updated before the signal, so a listener that reads Screen gets the
                // new size.
                Screen::SetSize(e.window.data1, e.window.data2);
                resized.Invoke(e.window.data1, e.window.data2);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine::Input::QueueFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine::Input::QueueFocus(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send repeated key-down events; dropping them keeps one press
            // from being queued many times.
            if (e.key.repeat) break;
            if (KeyCode k = Translate(e.key.keysym.sym); k != KeyCode::None)
                engine::Input::QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            engine::Input::QueuePointer(PointerAction::Move,
                                        {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = Button(e.button.button);
            // This leaves only the switch; the loop goes on with the next event.
            if (b < 0) break;
            engine::Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                        {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
            // With flipped scrolling SDL reports both axes negated, so they are turned back to
            // keep positive y pointing away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            engine::Input::QueueScroll({dx, dy});
            break;
        }
        case SDL_TEXTINPUT:
            engine::Input::QueueText(e.text.text);
            break;
        default:
            break;
        }
    }
}

} // namespace fern::engine
