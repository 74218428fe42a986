#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/ScreenRect.h"
#include "engine/ui/UiRect.h"

namespace fern::engine {

class Canvas;

/// Places a UI object inside its parent's rectangle. Every UI object has one (the widgets add
/// it when it is missing).
///
/// The anchors are fractions of the parent's rectangle ((0,0) its bottom-left, (1,1) its
/// top-right). With anchorMin == anchorMax the object is pinned to that point: its pivot sits
/// anchoredPosition away from it and its size is sizeDelta. With anchors apart (stretching) its
/// size is the anchors' span plus sizeDelta (so sizeDelta (-20, -20) leaves a 10 unit margin
/// all round) and anchoredPosition moves it from where the pivot would be between the anchors.
/// The pivot is the fraction of the object's own rectangle it is placed, rotated and scaled
/// by. Units are canvas units (see CanvasScaler), y up. The game object's Transform supplies
/// the rotation and scale (local z rotation and x/y scale about the pivot); its position is not
/// used on UI objects: move them by anchoredPosition.
///
/// A root canvas's RectTransform is set by its Canvas to cover the screen.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    FERN_COMPONENT(RectTransform, Component, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot)

    enum class Axis { Horizontal = 0, Vertical = 1 };

    /// The RectTransform of `object`, added (with the defaults above) when it has none.
    static RectTransform& Of(GameObject& object);

    /// The parent object's RectTransform; nullptr for a root canvas or a UI root.
    RectTransform* parentRect() const;
    /// The root canvas this object is drawn on (the topmost Canvas above it, itself included),
    /// or nullptr when it is not under a canvas.
    Canvas* canvas() const;

    /// The object's rectangle in its own space: relative to the pivot, unscaled.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }
    /// Where the pivot lies in the parent's own space (relative to the parent's pivot).
    Vector2 PivotInParent() const;
    /// From this object's space to its parent's space (translation to the pivot, rotation and
    /// scale of the transform).
    Affine2 LocalToParent() const;
    /// From this object's space to canvas space.
    Affine2 LocalToCanvas() const;
    /// The box around the object in canvas units.
    UiRect CanvasBounds() const;
    /// The four corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetCanvasCorners(Vector2 (&corners)[4]) const;

    /// A canvas point in this object's space; false when the object has zero scale.
    bool CanvasToLocal(Vector2 canvasPoint, Vector2& local) const;
    /// A screen point (pixels, y down) in this object's space; false when it has zero scale
    /// or is not under a canvas.
    bool ScreenToLocal(Vector2 screenPoint, Vector2& local) const;
    /// Whether a screen point lies on the object's rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// The box around the object in screen pixels (what it covers on the screen).
    ScreenRect ScreenBounds() const;

    /// Changes sizeDelta so that the size on `axis` becomes `value` with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float value);
    void SetSize(Vector2 value);
    /// Moves the object so that its pivot lands on this canvas point (anchors stay).
    void SetCanvasPosition(Vector2 canvasPoint);
    /// Moves the object so that its pivot lands on this screen point (pixels, y down).
    void SetScreenPosition(Vector2 screenPoint);
    /// Pins the object: anchors and pivot to `fraction` of the parent, at `offset` from it.
    void PinTo(Vector2 fraction, Vector2 offset, Vector2 size);
    /// Stretches the object over its parent, `inset` units in from every edge.
    void Stretch(float inset = 0.0f);
};

} // namespace fern::engine
