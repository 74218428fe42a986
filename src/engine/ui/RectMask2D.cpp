/*
 * Supplies the component macro's implementation for RectMask2D, which declares no fields.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(RectMask2D)

} // namespace fern::engine
