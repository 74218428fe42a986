#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

/// A scroll view: the player drags `content` around inside `viewport` (put a RectMask2D on
/// the viewport to hide what lies outside). Released, the content glides on with its
/// velocity, slowing down by decelerationRate per second, and (Elastic) springs back when it
/// was pulled past an edge. Runs on real time (Time::unscaledDeltaTime), so scroll views in
/// pause menus work while the game is paused.
///
/// Content is moved by its anchoredPosition and should be a direct child of the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    FERN_NESTED_ENUM(MovementType,
                     Unrestricted,  ///< the content may leave the viewport
                     Elastic,       ///< pulled past an edge it resists, then springs back
                     Clamped)       ///< it stops at the edges

    Handle<RectTransform> content;
    /// The visible window; the ScrollRect's own object when not set.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds (about) the content takes to spring back into place.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The part of its speed the gliding content keeps after one second (0 stops at once,
    /// 1 never slows down).
    float decelerationRate = 0.135f;
    /// Canvas units the content moves per step of the mouse wheel.
    float scrollSensitivity = 30.0f;
    FERN_COMPONENT(ScrollRect, Component, content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
                scrollSensitivity)

    /// Canvas units per second the content moves by itself (after a drag).
    Vector2 velocity;
    /// Tells the normalized position whenever the content moved.
    Signal<Vector2> onValueChanged;

    /// 0..1 on each axis: 0 shows the content's left or bottom edge, 1 its right or top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    /// Stops gliding at once.
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging; }

    /// The content's box in the viewport's space, and the viewport's own rectangle.
    UiRect ContentBounds() const;
    UiRect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void Awake() override;
    void OnDisable() override;
    /// Glides, springs back and measures the drag velocity (real time).
    void LateUpdate() override;

    /// The damped spring used to spring back (critically damped; `smoothTime` about the
    /// time to get there): moves `current` towards `target`, updating `speed`.
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt);
    /// How far content pulled `overStretch` past an edge of a `viewSize` view shows: less and
    /// less the further it is pulled.
    static float RubberDelta(float overStretch, float viewSize);

private:
    RectTransform* Viewport() const;
    /// How far the content must move to lie within the edges, if it moved by `delta` first.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 previousPosition;
    bool hasPrevious = false;
};

} // namespace fern::engine
