/*
 * Turns anchors, pivot, offset and size into rectangles and transforms, and converts points
 * between screen, canvas and local space. Results are worked out on each call by recursing up
 * through parentRect, so a changed ancestor takes effect at once and deep hierarchies cost more.
 * The recursion ends at a root canvas, whose space is canvas space itself, or at an object whose
 * direct parent has no RectTransform. The setters run the same formulas backwards to find the
 * anchoredPosition or sizeDelta that gives a wanted result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(RectTransform)

namespace {

Canvas* RootCanvasOn(const GameObject& object) {
    Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vector2 Mul(Vector2 a, Vector2 b) { return Vector2::Scale(a, b); }

} // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    if (RootCanvasOn(gameObject())) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on after a hit, so the topmost canvas replaces any nested one found earlier.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

UiRect RectTransform::rect() const {
    if (Canvas* c = RootCanvasOn(gameObject())) {
        Vector2 s = c->size();
        // A root canvas has its origin at its bottom-left corner, whatever its pivot, which
        // matches the identity LocalToParent returns for it.
        return {0.0f, 0.0f, s.x, s.y};
    }
    Vector2 parentSize = Vector2::zero();
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Without a parent rectangle the span is zero and sizeDelta alone is the size. In a parent 200
    // wide, anchors 0 and 1 with sizeDelta -20 give 180, and pivot 0.5 puts the left edge at -90.
    Vector2 s = Mul(parentSize, anchorMax - anchorMin) + sizeDelta;
    return {-s.x * pivot.x, -s.y * pivot.y, s.x, s.y};
}

Vector2 RectTransform::PivotInParent() const {
    if (RootCanvasOn(gameObject())) return Vector2::zero();
    UiRect pr;
    if (RectTransform* p = parentRect()) pr = p->rect();
    Vector2 lo = pr.PointAt(anchorMin), hi = pr.PointAt(anchorMax);
    // The pivot fraction also picks the point between the anchors, so with anchors together that
    // fraction has no effect here and anchoredPosition counts from the single anchor point.
    return lo + Mul(hi - lo, pivot) + anchoredPosition;
}

Affine2 RectTransform::LocalToParent() const {
    if (RootCanvasOn(gameObject())) return Affine2::Identity();
    Vector3 scale = transform().localScale();
    return Affine2::TRS(PivotInParent(), transform().localRotation(), {scale.x, scale.y});
}

Affine2 RectTransform::LocalToCanvas() const {
    Affine2 local = LocalToParent();
    // The child's matrix is on the right because it applies first, then each ancestor's in turn.
    if (RectTransform* p = parentRect()) return p->LocalToCanvas() * local;
    return local;
}

UiRect RectTransform::CanvasBounds() const { return UiRect::Bounds(LocalToCanvas(), rect()); }

void RectTransform::GetCanvasCorners(Vector2 (&corners)[4]) const {
    // Transforming each corner keeps a rotated object's true outline, where CanvasBounds would
    // give only the box around it.
    Affine2 m = LocalToCanvas();
    UiRect r = rect();
    corners[0] = m.Apply(r.min());
    corners[1] = m.Apply({r.x, r.yMax()});
    corners[2] = m.Apply(r.max());
    corners[3] = m.Apply({r.xMax(), r.y});
}

bool RectTransform::CanvasToLocal(Vector2 canvasPoint, Vector2& local) const {
    Affine2 inverse;
    if (!UiMath::Invert(LocalToCanvas(), inverse)) return false;
    local = inverse.Apply(canvasPoint);
    return true;
}

bool RectTransform::ScreenToLocal(Vector2 screenPoint, Vector2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    return CanvasToLocal(c->ScreenToCanvas(screenPoint), local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenToLocal(screenPoint, local) && rect().Contains(local);
}

ScreenRect RectTransform::ScreenBounds() const {
    UiRect b = CanvasBounds();
    Canvas* c = canvas();
    if (!c) return {b.x, b.y, b.w, b.h};
    // Screen y points down, so the top-left screen corner comes from the canvas box's yMax.
    Vector2 topLeft = c->CanvasToScreen({b.x, b.yMax()});
    float s = c->scaleFactor();
    return {topLeft.x, topLeft.y, b.w * s, b.h * s};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    Vector2 parentSize = Vector2::zero();
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Solves the size formula in rect() for sizeDelta: to be 150 wide in a parent 200 wide with
    // anchors 0.5 apart, sizeDelta.x becomes 150 - 100 = 50. Later changes to the parent's size or
    // the anchors change the result again.
    if (axis == Axis::Horizontal)
        sizeDelta.x = value - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = value - parentSize.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::SetSize(Vector2 value) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, value.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, value.y);
}

void RectTransform::SetCanvasPosition(Vector2 canvasPoint) {
    Vector2 inParent = canvasPoint;
    if (RectTransform* p = parentRect()) {
        Affine2 inverse;
        // A parent that cannot be inverted, such as one with zero scale, leaves the object where
        // it was.
        if (!UiMath::Invert(p->LocalToCanvas(), inverse)) return;
        inParent = inverse.Apply(canvasPoint);
    }
    // PivotInParent already includes anchoredPosition, so adding the difference lands the pivot on
    // the point for any anchors.
    anchoredPosition += inParent - PivotInParent();
}

void RectTransform::SetScreenPosition(Vector2 screenPoint) {
    if (Canvas* c = canvas()) SetCanvasPosition(c->ScreenToCanvas(screenPoint));
}

void RectTransform::PinTo(Vector2 fraction, Vector2 offset, Vector2 size) {
    // The pivot moves too, so fraction (1, 1) with offset (-10, -10) puts the object's top-right
    // corner 10 units in from the parent's.
    anchorMin = anchorMax = pivot = fraction;
    anchoredPosition = offset;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // The pivot sits between the anchors at its own fraction; this offset puts the edges at
    // exactly `inset` whatever the pivot.
    anchoredPosition = {inset * (1.0f - 2.0f * pivot.x), inset * (1.0f - 2.0f * pivot.y)};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

} // namespace fern::engine
