#pragma once
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"

namespace fern::engine {

/// A text in the world (damage numbers, labels over units), anchored at its object's position:
/// `alignment` says whether the position is the text's left edge, centre or right edge, and
/// the text is centred on it vertically. `fontSize` is in world units and follows the
/// transform's world scale (its larger absolute axis) and the camera's zoom.
class TextRenderer : public Renderable {
public:
    std::string text;
    float fontSize = 36.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign alignment = TextAlign::Center;
    FontWeight weight = FontWeight::Bold;
    FERN_COMPONENT(TextRenderer, Renderable, text, fontSize, color, alignment, weight)

    bool GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) override;
    void Draw(const DrawContext& context) override;

private:
    float WorldFontSize() const;
};

} // namespace fern::engine
