#include "engine/platform/Input.h"

#include <array>
#include <vector>

#include "engine/core/GameError.h"

namespace fern::engine {

namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

// One record serves every kind of event, so some fields do double duty: `position` carries the
// delta of a scroll, and `down` carries the new state of a focus event.
struct QueuedEvent {
    enum class Kind { Key, Pointer, Scroll, Text, Focus, Quit } kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    PointerAction action = PointerAction::Move;
    int button = 0;
    Vector2 position;
    std::string text;
};

// `held` is the state after the last applied event, `pressed` and `released` are the changes
// within the frame. A key can be in both of the latter at once, after a quick tap.
struct State {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> pressed{};
    std::array<bool, kKeys> released{};
    bool anyPressed = false;
    std::array<bool, kButtons> buttonHeld{};
    std::array<bool, kButtons> buttonPressed{};
    std::array<bool, kButtons> buttonReleased{};
    Vector2 pointer;
    Vector2 pointerAtFrameStart;
    Vector2 scroll;
    std::string text;
    bool quit = false;
    bool focus = true;
    std::vector<QueuedEvent> queue;
    // The events BeginFrame is working through; kept here so its storage is reused by the swap.
    std::vector<QueuedEvent> applying;
    Signal<bool> focusSignal;
};

State& S() {
    static State s;
    return s;
}

// None and Count are not real keys; Count only sizes the arrays.
bool ValidKey(KeyCode key) { return key != KeyCode::None && static_cast<int>(key) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

// Only what is held gets a release, so GetKeyUp and GetMouseButtonUp do not report keys or buttons
// that were already up.
void ReleaseEverything(State& s) {
    for (int k = 0; k < kKeys; ++k)
        if (s.held[k]) {
            s.held[k] = false;
            s.released[k] = true;
        }
    for (int b = 0; b < kButtons; ++b)
        if (s.buttonHeld[b]) {
            s.buttonHeld[b] = false;
            s.buttonReleased[b] = true;
        }
}

} // namespace

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().held[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().pressed[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().released[static_cast<int>(key)]; }

bool Input::anyKey() {
    const State& s = S();
    for (bool h : s.held)
        if (h) return true;
    for (bool h : s.buttonHeld)
        if (h) return true;
    return false;
}

bool Input::anyKeyDown() {
    const State& s = S();
    if (s.anyPressed) return true;
    for (bool p : s.buttonPressed)
        if (p) return true;
    return false;
}

float Input::GetAxisRaw(std::string_view axisName) {
    auto any = [](KeyCode a, KeyCode b, KeyCode c) { return GetKey(a) || GetKey(b) || GetKey(c); };
    if (axisName == "Horizontal") {
        float v = 0.0f;
        if (any(KeyCode::LeftArrow, KeyCode::A, KeyCode::GamepadDpadLeft)) v -= 1.0f;
        if (any(KeyCode::RightArrow, KeyCode::D, KeyCode::GamepadDpadRight)) v += 1.0f;
        return v;
    }
    if (axisName == "Vertical") {
        float v = 0.0f;
        if (any(KeyCode::DownArrow, KeyCode::S, KeyCode::GamepadDpadDown)) v -= 1.0f;
        if (any(KeyCode::UpArrow, KeyCode::W, KeyCode::GamepadDpadUp)) v += 1.0f;
        return v;
    }
    throw GameError("Input axis \"" + std::string(axisName) + "\" is not set up");
}

const std::string& Input::inputString() { return S().text; }

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().buttonHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().buttonPressed[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().buttonReleased[button]; }
Vector2 Input::mousePosition() { return S().pointer; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() {
    const State& s = S();
    // Button 0 acts as the single touch. It still counts in the frame of its release, or nobody
    // could read the Ended phase.
    return s.buttonHeld[0] || s.buttonReleased[0] ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount())
        throw GameError("Touch index " + std::to_string(index) + " is out of range (touch count " +
                        std::to_string(touchCount()) + ")");
    const State& s = S();
    Touch t;
    t.position = s.pointer;
    // The movement over the whole frame, however many pointer events made it up.
    t.deltaPosition = s.pointer - s.pointerAtFrameStart;
    // The order of these tests decides mixed frames: a press and release in one frame reads as
    // Ended, while a release followed by a new press is held again and reads as Began.
    if (s.buttonReleased[0] && !s.buttonHeld[0])
        t.phase = TouchPhase::Ended;
    else if (s.buttonPressed[0])
        t.phase = TouchPhase::Began;
    else if (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f)
        t.phase = TouchPhase::Moved;
    else
        t.phase = TouchPhase::Stationary;
    return t;
}

bool Input::quitRequestedThisFrame() { return S().quit; }
bool Input::hasFocus() { return S().focus; }
Signal<bool>& Input::focusChanged() { return S().focusSignal; }

void Input::QueueKey(KeyCode key, bool down) {
    // BeginFrame indexes its arrays with the key unchecked and relies on this test.
    if (!ValidKey(key)) return;
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Key;
    e.key = key;
    e.down = down;
    S().queue.push_back(std::move(e));
}

// The button is not checked here, because the position of the event counts even when its button
// does not.
void Input::QueuePointer(PointerAction action, Vector2 position, int button) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Pointer;
    e.action = action;
    e.position = position;
    e.button = button;
    S().queue.push_back(std::move(e));
}

void Input::QueueScroll(Vector2 delta) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Scroll;
    e.position = delta;
    S().queue.push_back(std::move(e));
}

void Input::QueueText(std::string_view utf8) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Text;
    e.text = std::string(utf8);
    S().queue.push_back(std::move(e));
}

void Input::QueueFocus(bool focused) {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Focus;
    e.down = focused;
    S().queue.push_back(std::move(e));
}

void Input::QueueQuit() {
    QueuedEvent e;
    e.kind = QueuedEvent::Kind::Quit;
    S().queue.push_back(std::move(e));
}

// Run this once per frame, before the getters are read: a second call clears the presses and
// releases of the first.
void Input::BeginFrame() {
    State& s = S();
    s.pressed.fill(false);
    s.released.fill(false);
    s.anyPressed = false;
    s.buttonPressed.fill(false);
    s.buttonReleased.fill(false);
    // Must come before the events are applied, or GetTouch would see no movement.
    s.pointerAtFrameStart = s.pointer;
    s.scroll = {};
    s.text.clear();
    s.quit = false;

    // Swap out first: a focus callback may queue more, which then waits for the next frame.
    s.applying.clear();
    s.applying.swap(s.queue);
    for (const QueuedEvent& e : s.applying) {
        switch (e.kind) {
        case QueuedEvent::Kind::Key: {
            int k = static_cast<int>(e.key);
            // A repeated down for a key already held is no new press. Down and up in one frame set
            // both `pressed` and `released` and leave `held` false, so a short tap is not lost.
            if (e.down && !s.held[k]) {
                s.pressed[k] = true;
                s.anyPressed = true;
            }
            if (!e.down && s.held[k]) s.released[k] = true;
            s.held[k] = e.down;
            break;
        }
        case QueuedEvent::Kind::Pointer:
            s.pointer = e.position;
            if (e.action == PointerAction::Move || !ValidButton(e.button)) break;
            if (e.action == PointerAction::Down) {
                if (!s.buttonHeld[e.button]) s.buttonPressed[e.button] = true;
                s.buttonHeld[e.button] = true;
            } else {
                if (s.buttonHeld[e.button]) s.buttonReleased[e.button] = true;
                s.buttonHeld[e.button] = false;
            }
            break;
        case QueuedEvent::Kind::Scroll:
            // Several scroll events in one frame add up, as text does below.
            s.scroll += e.position;
            break;
        case QueuedEvent::Kind::Text:
            s.text += e.text;
            break;
        case QueuedEvent::Kind::Focus:
            // A repeat of the current focus state is dropped, so listeners hear only changes.
            if (s.focus == e.down) break;
            s.focus = e.down;
            // Keys released while another window had the focus never reach us: let go of
            // everything rather than leave the hero walking.
            if (!s.focus) ReleaseEverything(s);
            // Runs in the middle of the queue: listeners see the events before this one applied,
            // and those after it not yet.
            s.focusSignal.Invoke(s.focus);
            break;
        case QueuedEvent::Kind::Quit:
            s.quit = true;
            break;
        }
    }
    s.applying.clear();
}

// Back to the starting state, with queued events dropped. Listeners of focusSignal stay connected
// and are not called, even if this turns the focus back on.
void Input::Reset() {
    State& s = S();
    s.held.fill(false);
    s.pressed.fill(false);
    s.released.fill(false);
    s.anyPressed = false;
    s.buttonHeld.fill(false);
    s.buttonPressed.fill(false);
    s.buttonReleased.fill(false);
    s.pointer = {};
    s.pointerAtFrameStart = {};
    s.scroll = {};
    s.text.clear();
    s.quit = false;
    s.focus = true;
    s.queue.clear();
}

} // namespace fern::engine
