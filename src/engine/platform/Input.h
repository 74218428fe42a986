#pragma once
// Pointer and keyboard state for game code, read through static accessors.
//
// Usage (in Update):
//     float steer = Input::GetAxisRaw("Horizontal");      // -1, 0 or 1
//     if (Input::GetMouseButtonDown(0)) Tap(Input::mousePosition());
//     if (Input::GetKeyDown(KeyCode::Escape)) Pause();
//
// Feeding (the InputSystem from SDL events; tests and the bot directly):
//     Input::QueuePointer(PointerAction::Down, {640, 360});
//     Input::QueueKey(KeyCode::RightArrow, true);
//     engine.Step(1 / 60.f);   // step 1 applies the queue; Update sees the new state
//
// Queued events take effect together at the start of the next frame (step 1), in the order
// they were queued; "pressed/released this frame" flags last for that one frame. A press and
// a release in the same frame both show (GetKeyDown and GetKeyUp true, GetKey false).
// The mouse acts as a single touch: the left button held is one touch at the pointer.
// Positions are screen pixels from the top-left corner, y down (like Camera screen points).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// Keyboard keys the game can ask about (by meaning, independent of SDL).
enum class KeyCode : std::uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Backquote,
    // A game controller's buttons (SDL's game-controller layout, Xbox names); the left stick
    // pushed past half way counts as the d-pad.
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadLeftShoulder, GamepadRightShoulder,
    GamepadLeftTrigger, GamepadRightTrigger, GamepadBack, GamepadStart,
    GamepadDpadLeft, GamepadDpadRight, GamepadDpadUp, GamepadDpadDown,
    Count
};

/// What a pointer did.
enum class PointerAction { Down, Move, Up };

/// The phase of a touch in this frame.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One touch (the mouse acting as a finger).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Stationary;
    int tapCount = 1;
};

/// The input state of the current frame (main thread only).
class Input {
public:
    // ---- keys ----
    /// Held down now.
    static bool GetKey(KeyCode key);
    /// Went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Went up this frame.
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    /// "Horizontal": −1 for left arrow, A or the controller's left, +1 for right arrow, D or
    /// the controller's right, 0 for none or both. "Vertical": −1 for down arrow, S or down,
    /// +1 for up arrow, W or up. Throws GameError for another axis name.
    static float GetAxisRaw(std::string_view axisName);
    /// Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // ---- pointer ----
    /// 0 left (the touch), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    /// Wheel movement this frame (y positive away from the user).
    static Vector2 mouseScrollDelta();
    /// 1 while the left button is held or was released this frame, else 0.
    static int touchCount();
    /// The touch at `index` (only 0 exists while touchCount() is 1). Throws GameError for an
    /// index out of range.
    static Touch GetTouch(int index);

    // ---- window ----
    /// The player asked to close the game (window close button) this frame.
    static bool quitRequestedThisFrame();
    /// The window has the keyboard focus.
    static bool hasFocus();
    /// Called when the focus changes (true: gained), at step 1.
    static Signal<bool>& focusChanged();

    // ---- feeding ----
    static void QueueKey(KeyCode key, bool down);
    static void QueuePointer(PointerAction action, Vector2 position, int button = 0);
    static void QueueScroll(Vector2 delta);
    static void QueueText(std::string_view utf8);
    static void QueueFocus(bool focused);
    static void QueueQuit();
    /// Ends the previous frame's flags and applies the queued events (the InputSystem calls
    /// this at step 1).
    static void BeginFrame();
    /// Everything released and forgotten, the queue emptied, focus on (tests; engine start).
    static void Reset();
};

} // namespace fern::engine
