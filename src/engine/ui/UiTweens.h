#pragma once
// Tween shortcuts for UI objects (see engine/tween/Tweens.h for transforms and values).
// Each targets the component it animates, so it stops when that is destroyed.
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/PropertyTween.h"

namespace fern::engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTweens {
public:
    /// anchoredPosition to `to`.
    static PropertyTween<Vector2>& AnchorPos(RectTransform& rect, Vector2 to, float seconds);
    /// anchoredPosition.x only.
    static PropertyTween<float>& AnchorPosX(RectTransform& rect, float to, float seconds);
    static PropertyTween<float>& AnchorPosY(RectTransform& rect, float to, float seconds);
    /// sizeDelta to `to`.
    static PropertyTween<Vector2>& SizeDelta(RectTransform& rect, Vector2 to, float seconds);
    /// Image fillAmount to `to` (clamped to 0..1).
    static PropertyTween<float>& Fill(Image& image, float to, float seconds);
    /// CanvasGroup alpha to `to`.
    static PropertyTween<float>& Fade(CanvasGroup& group, float to, float seconds);
    /// A graphic's colour alpha to `to`.
    static PropertyTween<float>& Fade(Graphic& graphic, float to, float seconds);
    /// A graphic's colour to `to`.
    static PropertyTween<Color>& ColorTo(Graphic& graphic, Color to, float seconds);
};

} // namespace fern::engine
