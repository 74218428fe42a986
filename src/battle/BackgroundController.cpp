#include "battle/BackgroundController.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern {

FERN_COMPONENT_IMPL(BackgroundController)

} // namespace fern
