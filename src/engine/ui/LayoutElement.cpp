/*
 * Supplies the component macro's implementation for LayoutElement, which only holds size settings.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(LayoutElement)

} // namespace fern::engine
