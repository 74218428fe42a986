/*
 * Maps the pointer's screen position into a rectangle's own space through
 * RectTransform::ScreenToLocal.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/RectTransform.h"

namespace fern::engine {

bool PointerEventData::PositionIn(const RectTransform& rect, Vector2& local) const {
    return rect.ScreenToLocal(position, local);
}

} // namespace fern::engine
