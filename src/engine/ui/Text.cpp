/*
 * Builds a TextStyle from the label's fields and draws the string through the painter, in one of
 * four ways of handling text that exceeds the rectangle. Truncate and Shrink push a clip around
 * the drawing and pop it before returning; the other two draw unclipped. Shrink first searches for
 * a size, measuring with the same StyleAt that drawing uses.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/UiPainter.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Text)

TextStyle Text::StyleAt(float size) const {
    TextStyle style;
    style.size = size;
    style.color = DrawColor();
    style.weight = fontWeight;
    style.align = alignment;
    style.verticalAlign = verticalAlignment;
    style.wrap = overflow != Overflow::Overflow;
    return style;
}

void Text::Draw(UiPainter& painter, const UiRect& rect) {
    // Written as a negation so that a NaN size is refused along with zero and negative ones.
    if (text.empty() || !(fontSize > 0.0f)) return;
    TextStyle style = StyleAt(fontSize);
    if (style.color.a <= 0.0f) return;
    switch (overflow) {
    case Overflow::Overflow:
    case Overflow::Wrap: painter.DrawText(text, style, rect); return;
    case Overflow::Truncate:
        painter.renderer().PushClip(painter.ToScreenRect(rect));
        painter.DrawText(text, style, rect);
        painter.renderer().PopClip();
        return;
    case Overflow::Shrink: {
        // The largest whole size (in steps of one canvas unit) that fits, not below minFontSize.
        float lo = std::max(1.0f, std::min(minFontSize, fontSize)), hi = fontSize;
        auto fits = [&](float size) {
            Vector2 s = painter.MeasureText(text, StyleAt(size), rect.w);
            return s.x <= rect.w + 0.5f && s.y <= rect.h + 0.5f;
        };
        float size = hi;
        if (!fits(hi)) {
            size = lo;
            // Halves the range between lo and hi, which is known not to fit. With 8 and 24 and
            // text that fits up to 13, it tries 16, 12, 14 and 13 and ends at 13. The starting lo
            // is never measured, so text too big even there is cut by the clip below.
            while (hi - lo > 1.0f) {
                float mid = std::floor((lo + hi) * 0.5f);
                if (fits(mid)) lo = mid; else hi = mid;
                size = lo;
            }
        }
        style.size = size;
        painter.renderer().PushClip(painter.ToScreenRect(rect));
        painter.DrawText(text, style, rect);
        painter.renderer().PopClip();
        return;
    }
    }
}

} // namespace fern::engine
