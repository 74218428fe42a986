#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace fern::engine {

class RectTransform;

/// What the event system knows about one pointer (the mouse or one finger) when it delivers
/// an event. Positions are screen pixels from the top-left corner, y down (as the renderer's
/// and the camera's screen points).
struct PointerEventData {
    /// The pointer's id: 0 for the mouse, the finger's id for touches.
    int pointerId = 0;
    Vector2 position;
    /// Movement since the last frame.
    Vector2 delta;
    /// Where it went down.
    Vector2 pressPosition;
    /// Wheel movement this frame (x right, y up / away from the user).
    Vector2 scrollDelta;
    /// Whether the button or finger is down.
    bool isPressed = false;
    /// A drag has begun (the pointer moved past the drag threshold while down over a drag
    /// handler).
    bool dragging = false;
    /// The topmost UI object under the pointer (empty over nothing).
    Handle<GameObject> pointerCurrentRaycast;
    /// The object that received the pointer-down (it gets the up and the click).
    Handle<GameObject> pointerPress;
    /// The object that receives the drag events.
    Handle<GameObject> pointerDrag;
    /// The object the pointer last entered.
    Handle<GameObject> pointerEnter;
    /// Clicks in a row at about the same place (double taps give 2).
    int clickCount = 0;
    /// Unscaled time of the last click.
    float clickTime = 0.0f;
    /// The release will count as a click (cleared once a drag begins).
    bool eligibleForClick = false;

    /// The position in `rect`'s own space; false when it cannot be mapped.
    bool PositionIn(const RectTransform& rect, Vector2& local) const;
};

} // namespace fern::engine
