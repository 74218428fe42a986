/*
 * Scrolls content inside a viewport by changing its anchoredPosition, from drags, the wheel,
 * normalized positions and per-frame motion. Apart from the frame update's own early exits, these
 * paths end in SetContentPosition, which respects the locked axes and signals real changes, while
 * CalculateOffset tells them how far the content lies outside the edges. A drag must begin with
 * OnBeginDrag, which records the start points OnDrag measures from. LateUpdate samples the drag's
 * speed into velocity, then uses that velocity to glide or spring back once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(ScrollRect)

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

float ScrollRect::SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // A critically damped spring integrated exactly enough for frame steps (the usual
    // approximation of exp(-omega t) by a polynomial).
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0.0f) return current;
    // With smoothTime 0.1 and dt 0.016, omega is 20 and decay about 0.726. Content at 100 with
    // target 0 and no speed moves to about 95.9 and picks up a speed of about -465.
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float s = std::fabs(overStretch);
    // The result keeps the sign of the pull and stays below viewSize: 100 past the edge of a 200
    // view shows as about 43.
    return (1.0f - 1.0f / (s * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

UiRect ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    Affine2 toView;
    if (!UiMath::Invert(v->LocalToCanvas(), toView)) return {};
    // Going through canvas space makes the box right even when content and viewport differ in
    // scale or rotation.
    return UiRect::Bounds(toView * c->LocalToCanvas(), c->rect());
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    RectTransform* c = content.Get();
    if (!c) return offset;
    UiRect cb = ContentBounds();
    UiRect vb = ViewBounds();
    Vector2 lo = cb.min() + delta, hi = cb.max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis reports no offset, so it is neither clamped nor sprung back.
        if (axis == 0 ? !horizontal : !vertical) continue;
        // Content smaller than the view is kept at the side its pivot names.
        float excess = At(vb.size(), axis) - At(cb.size(), axis);
        // The box is widened to exactly the view's size, so the edge tests below align it by
        // pivot. A 200 wide content in a 300 view gets 100 added on the right for pivot 0, or 50
        // on each side for pivot 0.5.
        if (excess > 0.0f) {
            At(lo, axis) -= excess * At(c->pivot, axis);
            At(hi, axis) += excess * (1.0f - At(c->pivot, axis));
        }
        if (At(lo, axis) > At(vb.min(), axis))
            At(offset, axis) = At(vb.min(), axis) - At(lo, axis);
        else if (At(hi, axis) < At(vb.max(), axis))
            At(offset, axis) = At(vb.max(), axis) - At(hi, axis);
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    // Skipping an unchanged position keeps onValueChanged quiet when nothing moved.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    UiRect cb = ContentBounds(), vb = ViewBounds();
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        float room = At(cb.size(), axis) - At(vb.size(), axis);
        // With nothing to scroll the division would fail or flip sign, so the answer is 1 if the
        // content starts before the view's edge, else 0.
        if (room <= 0.0f) {
            At(n, axis) = At(vb.min(), axis) > At(cb.min(), axis) ? 1.0f : 0.0f;
            continue;
        }
        // Content 500 wide in a 200 view has room 300; starting 150 before the view's left edge
        // gives 0.5. Content pulled past an edge gives values outside 0 to 1.
        At(n, axis) = (At(vb.min(), axis) - At(cb.min(), axis)) / room;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // The axes move one after the other, so onValueChanged can fire twice, the first time with the
    // old vertical value.
    SetHorizontalNormalizedPosition(value.x);
    SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    UiRect cb = ContentBounds(), vb = ViewBounds();
    float room = cb.w - vb.w;
    // The value is not clamped. With room 300, value 0.5 and the view's left edge at -100, the
    // content's left edge should be at -250.
    float wantedMin = vb.x - value * std::max(room, 0.0f);
    Vector2 p = c->anchoredPosition;
    p.x += wantedMin - cb.x;
    bool was = horizontal;
    // SetContentPosition would undo a move on a locked axis, so the axis is unlocked for this call
    // and then restored.
    horizontal = true;
    SetContentPosition(p);
    horizontal = was;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    UiRect cb = ContentBounds(), vb = ViewBounds();
    float room = cb.h - vb.h;
    float wantedMin = vb.y - value * std::max(room, 0.0f);
    Vector2 p = c->anchoredPosition;
    p.y += wantedMin - cb.y;
    bool was = vertical;
    vertical = true;
    SetContentPosition(p);
    vertical = was;
}

// Stops a running glide before any drag begins, so pressing on moving content holds it.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v || !IsActiveAndEnabled()) return;
    // From where the pointer went down, so the content stays under the finger instead of
    // lagging by the drag threshold.
    if (!v->ScreenToLocal(data.pressPosition, pointerStartLocal)) return;
    contentStartPosition = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!dragging || !c || !v || !IsActiveAndEnabled()) return;
    Vector2 local;
    if (!data.PositionIn(*v, local)) return;
    // Computed from the drag's start, not from the last frame, so rounding and edge resistance do
    // not build up.
    Vector2 position = contentStartPosition + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    // This puts the content exactly at the edge, which is where Clamped stops. Elastic then gives
    // back a reduced part: an offset of -100 in a 200 view leaves it about 43 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        UiRect vb = ViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, vb.w);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, vb.h);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vector2 delta = data.scrollDelta;
    // A wheel on a view that only scrolls one way scrolls that way.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal && !vertical) {
        // The sign flips so that turning the wheel away, y = 1, becomes x = -1 and moves the
        // content right, showing what lies to its left.
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0.0f;
    }
    // Turning the wheel away from the user shows what lies above: the content moves down.
    Vector2 position = c->anchoredPosition;
    position.x -= delta.x * scrollSensitivity;
    position.y -= delta.y * scrollSensitivity;
    // Only Clamped is limited here; Elastic content may pass the edge and is pulled back by
    // LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
    velocity = {};
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
    // Forgetting the previous position keeps a move made while disabled from being measured as
    // drag speed.
    hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by dt in the speed measurement below.
    if (dt <= 0.0f) return;
    // A zero delta asks how far outside the edges the content is now.
    Vector2 offset = CalculateOffset({});
    if (!dragging && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(velocity, axis);
            // Each axis decides alone, so one can spring back while the other still glides. The
            // spring also comes before inertia, and works with inertia off.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float from = At(c->anchoredPosition, axis);
                At(position, axis) = SmoothDamp(from, from + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate:
                // at 0.135, two half-second steps of about 0.367 keep the same share as one full
                // second.
                speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                // The decay never quite reaches zero by itself, so speeds below 1 unit per second
                // are cut off to let the content rest.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(position - c->anchoredPosition);
            position += clamp;
            // Hitting an edge ends the glide on that axis only.
            if (clamp.x != 0.0f) velocity.x = 0.0f;
            if (clamp.y != 0.0f) velocity.y = 0.0f;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        Vector2 measured = (c->anchoredPosition - previousPosition) / dt;
        // Blending smooths out uneven pointer steps, so the release speed reflects the last
        // several frames of the drag. Holding still before letting go lets it fade.
        velocity = Vector2::Lerp(velocity, measured, dt * 10.0f);
    }
    if (!horizontal) velocity.x = 0.0f;
    if (!vertical) velocity.y = 0.0f;
    // Stored after this frame's movement, so the next frame measures only what happened since.
    previousPosition = c->anchoredPosition;
    hasPrevious = true;
}

} // namespace fern::engine
