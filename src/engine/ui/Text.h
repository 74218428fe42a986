#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace fern::engine {

/// A text label set inside its rectangle through the renderer's fonts (Quicksand, DejaVu as
/// fallback). The font size is in canvas units, so it scales with the canvas.
class Text : public Graphic {
public:
    FERN_NESTED_ENUM(Overflow,
                     Overflow,  ///< one line per '\n', drawn past the rectangle if long
                     Wrap,      ///< broken into lines to fit the width; may run below
                     Truncate,  ///< broken to fit the width and cut off at the rectangle
                     Shrink)    ///< broken to fit the width, made smaller until it fits

    std::string text;
    float fontSize = 24.0f;
    FontWeight fontWeight = FontWeight::Regular;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    Overflow overflow = Overflow::Wrap;
    /// The smallest size Shrink goes down to.
    float minFontSize = 8.0f;
    FERN_COMPONENT(Text, Graphic, text, fontSize, fontWeight, alignment, verticalAlignment, overflow,
                minFontSize)

    void SetText(std::string value) { text = std::move(value); }

    /// The style the text is set with at `size` (canvas units).
    TextStyle StyleAt(float size) const;
    void Draw(UiPainter& painter, const UiRect& rect) override;
};

} // namespace fern::engine
