#include "engine/ui/Graphic.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(Graphic)

RectTransform& Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

Color Graphic::DrawColor() const { return color * tint; }

bool Graphic::HitTest(Vector2 localPoint, const UiRect& rect) const { return rect.Contains(localPoint); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

} // namespace fern::engine
