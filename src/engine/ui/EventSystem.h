#pragma once
// Pointer routing for the UI.
//
// Usage (start-up, after the display so that Input is fresh when it runs):
//     auto display = Display::Open(engine, options);   // adds the InputSystem
//     EventSystem events;                              // one at a time; EventSystem::Current()
//     engine.AddSystem(events);
//
// World code asks before acting on a touch:
//     if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI()) Aim(...);
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace fern::engine {

class Canvas;
class Graphic;

/// One UI graphic under a screen point.
struct UiRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* layer = nullptr;
};

/// Routes the pointer (Input's mouse, which also stands for the one touch) to the UI at step 1
/// of every frame: lays the canvases out, finds the topmost raycast-target graphic under the
/// pointer (canvases by sort order, then later siblings and children on top; CanvasGroups
/// that do not block raycasts and RectMask2D clips let the pointer through), and delivers
/// enter/exit, down, up, click, potential-drag, begin-drag, drag, end-drag, drop and scroll
/// events to the handler interfaces (EventHandlers.h).
///
/// Rules a player relies on:
///  - a click is a press and a release over the same click handler with no drag in between;
///    once a drag has begun the release is not a click (so dragging a shot button to aim never
///    also taps it);
///  - a drag begins when the pointer has moved dragThreshold pixels from where it went down;
///    if the drag goes to another object than the press (a scroll view under a button), the
///    pressed object gets its pointer-up at once;
///  - the pointer-up goes to the object that got the pointer-down, wherever the pointer is.
///
/// The keyboard (and a controller's d-pad is not: it steers) moves a focus over the clickable
/// widgets a pointer could reach: Tab to the next one in reading order (top to bottom, left to
/// right), Shift+Tab back; Space or Enter clicks the focused widget as a tap would. A widget
/// that is covered, hidden or not interactable cannot have the focus.
class EventSystem : public EngineSystem {
public:
    /// Pixels the pointer must move while down before a drag begins.
    float dragThreshold = 10.0f;
    /// Seconds (real time) between two clicks that count as a double click.
    float multiClickTime = 0.3f;

    /// Becomes EventSystem::Current(). Throws GameError when another one exists.
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current();

    /// Step 1: routes this frame's pointer state.
    void Input() override;

    /// Whether the pointer is over a raycast-target UI graphic (as found at this frame's step
    /// 1); false without an event system. World input should ignore such touches.
    static bool IsPointerOverUI();
    /// Whether the current press began over UI (stays so until released).
    static bool IsPressOverUI();
    /// The pointer's state as delivered to the handlers.
    const PointerEventData& pointer() const { return data; }
    /// The object under the pointer at step 1 of this frame (nullptr over nothing).
    GameObject* hoveredObject() const { return data.pointerCurrentRaycast.Get(); }

    /// The widget with the keyboard focus; nullptr when none.
    GameObject* focusedObject() const { return focused.Get(); }
    /// The clickable widgets the pointer can reach, in reading order (runs no layout).
    std::vector<GameObject*> FocusableObjects();
    /// Moves the focus to the next (+1) or previous (-1) reachable widget.
    void MoveFocus(int direction);
    /// Clicks the focused widget; false when nothing reachable has the focus.
    bool SubmitFocused();

    /// Every raycast-target graphic under a screen point, topmost first (runs no layout).
    void RaycastAll(Vector2 screenPoint, std::vector<UiRaycastResult>& out);
    /// The topmost one, or an empty result.
    UiRaycastResult Raycast(Vector2 screenPoint);

    /// The first object from `start` up through its parents with an active and enabled
    /// component implementing H, or nullptr.
    template <class H>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* o = start; o; o = ParentOf(*o))
            if (HasHandler<H>(*o)) return o;
        return nullptr;
    }
    /// Calls `call(handler)` on every active and enabled component of `target` implementing
    /// H (exceptions are logged); returns whether there was one.
    template <class H, class F>
    static bool Execute(GameObject* target, const char* event, F&& call) {
        if (!target || !target->ActiveInHierarchy()) return false;
        std::vector<Component*> components = target->GetComponents<Component>();
        bool any = false;
        for (Component* c : components) {
            auto* h = dynamic_cast<H*>(c);
            if (!h || !c->IsActiveAndEnabled()) continue;
            any = true;
            GuardedCall(*c, event, [&] { call(*h); });
        }
        return any;
    }
    /// FindHandler, then Execute on what it found; returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, const char* event, F&& call) {
        GameObject* target = FindHandler<H>(start);
        if (target) Execute<H>(target, event, std::forward<F>(call));
        return target;
    }

private:
    template <class H>
    static bool HasHandler(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (Component* c : object.GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return true;
        return false;
    }
    static GameObject* ParentOf(const GameObject& object);

    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);
    void Scroll(GameObject* hit);

    PointerEventData data;
    void Keyboard();
    void Focus(GameObject* object);

    Handle<GameObject> clickTarget;
    Handle<GameObject> focused;
    std::vector<Handle<GameObject>> hovered;  // the hit and its parents, hit first
    std::vector<UiNode> nodes;
    bool hasPosition = false;
    bool pressOverUI = false;
};

} // namespace fern::engine
