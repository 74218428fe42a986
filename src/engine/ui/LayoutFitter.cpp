#include "engine/ui/LayoutFitter.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(LayoutFitter)

} // namespace fern::engine
