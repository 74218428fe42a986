/*
 * Draws a sprite or plain colour, cut down to the filled part of its rectangle. Draw first picks
 * the area, fitted to the sprite's aspect if asked, then ComputeFill turns it into either a quad
 * with a matching part of the picture or a fan of points, and the painter gets one or the other.
 * ComputeFill and FitAspect depend on their arguments alone, so they can be used without an Image.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiPainter.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Image)

namespace {

constexpr float kPi = 3.14159265358979f;

/// Where a ray from the centre of the unit square at `angle` (radians, counter-clockwise from
/// +x) leaves it.
Vector2 SquareBorder(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Scales the direction until its larger component is 0.5, which puts the point on an edge;
    // that component is never near zero, so the division holds. At 45° the result is the corner
    // (1, 1).
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

} // namespace

// Clamping would let NaN through, so non-finite values become 0.
void Image::SetFillAmount(float value) { fillAmount = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

Image::FillShape Image::ComputeFill(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount) {
    FillShape shape;
    float a = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    switch (method) {
    case FillMethod::Horizontal:
        shape.quad = rect;
        // The picture's source shrinks with the quad, so the fill uncovers the picture instead of
        // squeezing it. From the right, width 200 and amount 0.25 give a quad 50 wide, 150 in,
        // showing the last quarter of the picture.
        shape.quad.w = rect.w * a;
        if (origin == OriginRight) {
            shape.quad.x = rect.xMax() - shape.quad.w;
            shape.source = {1.0f - a, 0.0f, a, 1.0f};
        } else {
            shape.source = {0.0f, 0.0f, a, 1.0f};
        }
        return shape;
    case FillMethod::Vertical:
        shape.quad = rect;
        shape.quad.h = rect.h * a;
        // Texture v runs from the picture's top edge downwards.
        if (origin == OriginTop) {
            shape.quad.y = rect.yMax() - shape.quad.h;
            shape.source = {0.0f, 0.0f, 1.0f, a};
        } else {
            shape.source = {0.0f, 1.0f - a, 1.0f, a};
        }
        return shape;
    case FillMethod::Radial360:
    default: break;
    }

    shape.isQuad = false;
    // The fan stays empty, which IsEmpty reports and Draw skips.
    if (a <= 0.0f) return shape;
    // Sweep in the unit square, then map onto the rectangle (a wide rectangle's slice is
    // stretched with it, as its picture is).
    static constexpr float kOriginAngle[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    float start = kOriginAngle[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = a * 2.0f * kPi;
    auto toRect = [&](Vector2 p) { return Vector2{rect.x + p.x * rect.w, rect.y + p.y * rect.h}; };

    shape.fan.push_back(toRect({0.5f, 0.5f}));
    shape.fan.push_back(toRect(SquareBorder(start)));
    // The square's corners (at 45° + k·90°) that the sweep passes are vertices too, in sweep
    // order.
    std::vector<float> corners;
    // Each corner's angle is measured from the start in the sweep direction and wrapped to 0..2π.
    // Clockwise from the top with amount 0.5, the corners at 45° and 315° lie 45° and 135° along
    // and are kept. Without them the outline would cut straight across the corners.
    for (int k = 0; k < 4; ++k) {
        float corner = 0.25f * kPi + static_cast<float>(k) * 0.5f * kPi;
        float rel = std::fmod((corner - start) * dir, 2.0f * kPi);
        if (rel < 0.0f) rel += 2.0f * kPi;
        if (rel > 0.0f && rel < sweep) corners.push_back(rel);
    }
    // The loop finds corners in counter-clockwise order from 45°, whatever the start and
    // direction.
    std::sort(corners.begin(), corners.end());
    for (float rel : corners) shape.fan.push_back(toRect(SquareBorder(start + dir * rel)));
    shape.fan.push_back(toRect(SquareBorder(start + dir * sweep)));
    return shape;
}

UiRect Image::FitAspect(const UiRect& rect, Vector2 spriteSize) {
    // Written as negated comparisons so that NaN sizes also return the rectangle unchanged.
    if (!(spriteSize.x > 0.0f && spriteSize.y > 0.0f) || !(rect.w > 0.0f && rect.h > 0.0f)) return rect;
    float aspect = spriteSize.x / spriteSize.y;
    UiRect r = rect;
    // A square sprite in a 200 by 100 rectangle becomes 100 wide, moved in by 50.
    if (rect.w / rect.h > aspect) {
        r.w = rect.h * aspect;
        r.x = rect.x + (rect.w - r.w) * 0.5f;
    } else {
        r.h = rect.w / aspect;
        r.y = rect.y + (rect.h - r.h) * 0.5f;
    }
    return r;
}

void Image::Draw(UiPainter& painter, const UiRect& rect) {
    if (fillAmount <= 0.0f) return;
    Color c = DrawColor();
    if (c.a <= 0.0f) return;
    Sprite* picture = nullptr;
    UiRect area = rect;
    if (!activeSprite().IsEmpty()) {
        picture = &painter.renderer().GetSprite(activeSprite().path);
        if (preserveAspect) area = FitAspect(rect, picture->size());
    }
    // Fills the fitted area, so the amount is a share of the picture and not of the empty margins
    // beside it.
    FillShape shape = ComputeFill(area, fillMethod, fillOrigin, fillClockwise, fillAmount);
    if (shape.IsEmpty()) return;
    if (shape.isQuad) {
        if (picture)
            painter.DrawSprite(*picture, shape.quad, c, shape.source);
        else
            painter.FillRect(shape.quad, c);
    } else {
        painter.DrawFan(picture, shape.fan, area, c);
    }
}

} // namespace fern::engine
