#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace fern::engine {

class RectTransform;
class UiPainter;

/// Base of the UI's visible parts (Image, Text): a colour, whether the pointer can hit it,
/// and how it draws itself into its RectTransform's rectangle.
class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether pointer events can hit it (and so reach the handlers on it and its parents).
    bool raycastTarget = true;
    FERN_COMPONENT(Graphic, Component, color, raycastTarget)

    RectTransform& rectTransform();
    /// The colour a Selectable's state (pressed, disabled, ...) multiplies in; white when
    /// none drives it.
    Color stateTint() const { return tint; }
    void SetStateTint(Color value) { tint = value; }
    /// colour × state tint.
    Color DrawColor() const;

    /// Draws it in its rectangle (`rect`, in its own space). Called by the UI render pass
    /// with the clip and CanvasGroup alpha already applied; do not change the scene here.
    virtual void Draw(UiPainter& painter, const UiRect& rect) = 0;
    /// Whether a point in its own space hits it; the default is its whole rectangle.
    virtual bool HitTest(Vector2 localPoint, const UiRect& rect) const;

    void Awake() override;

private:
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace fern::engine
