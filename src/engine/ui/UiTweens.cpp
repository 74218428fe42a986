/*
 * Builds tweens that move one property of a UI component to an end value. Each shortcut supplies a
 * getter and a setter that hold a plain pointer to the component, and On passes them to the
 * Tweener and binds the tween to that component. The binding matters because the pointer does not
 * keep the component alive. The reference that comes back lets the caller configure the tween
 * further.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>

#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

namespace {
// T is named by the caller because the getter and setter are lambdas, from which it is not
// deduced.
template <class T, class G, class S>
PropertyTween<T>& On(const Object& target, G get, S set, T to, float seconds) {
    auto& tween = Tweener::Require().To<T>(std::move(get), std::move(set), to, seconds);
    tween.SetTarget(target);
    return tween;
}
} // namespace

PropertyTween<Vector2>& UiTweens::AnchorPos(RectTransform& rect, Vector2 to, float seconds) {
    RectTransform* r = &rect;
    return On<Vector2>(rect, [r] { return r->anchoredPosition; }, [r](const Vector2& v) { r->anchoredPosition = v; },
                       to, seconds);
}

// Reads and writes x alone, so a tween on y can run on the same rect without either overwriting
// the other.
PropertyTween<float>& UiTweens::AnchorPosX(RectTransform& rect, float to, float seconds) {
    RectTransform* r = &rect;
    return On<float>(rect, [r] { return r->anchoredPosition.x; }, [r](const float& x) { r->anchoredPosition.x = x; },
                     to, seconds);
}

PropertyTween<float>& UiTweens::AnchorPosY(RectTransform& rect, float to, float seconds) {
    RectTransform* r = &rect;
    return On<float>(rect, [r] { return r->anchoredPosition.y; }, [r](const float& y) { r->anchoredPosition.y = y; },
                     to, seconds);
}

PropertyTween<Vector2>& UiTweens::SizeDelta(RectTransform& rect, Vector2 to, float seconds) {
    RectTransform* r = &rect;
    return On<Vector2>(rect, [r] { return r->sizeDelta; }, [r](const Vector2& v) { r->sizeDelta = v; }, to, seconds);
}

PropertyTween<float>& UiTweens::Fill(Image& image, float to, float seconds) {
    Image* i = &image;
    // The end value is clamped here, so 1.5 animates to 1 and reaches it exactly at the end of the
    // duration.
    return On<float>(image, [i] { return i->fillAmount; }, [i](const float& v) { i->SetFillAmount(v); },
                     std::clamp(to, 0.0f, 1.0f), seconds);
}

PropertyTween<float>& UiTweens::Fade(CanvasGroup& group, float to, float seconds) {
    CanvasGroup* g = &group;
    return On<float>(group, [g] { return g->alpha; }, [g](const float& v) { g->alpha = v; }, to, seconds);
}

PropertyTween<float>& UiTweens::Fade(Graphic& graphic, float to, float seconds) {
    Graphic* g = &graphic;
    // Touches only the alpha channel; a ColorTo running on the same graphic writes alpha too, so
    // the two would compete.
    return On<float>(graphic, [g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, to, seconds);
}

PropertyTween<Color>& UiTweens::ColorTo(Graphic& graphic, Color to, float seconds) {
    Graphic* g = &graphic;
    return On<Color>(graphic, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, seconds);
}

} // namespace fern::engine
