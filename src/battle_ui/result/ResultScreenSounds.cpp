/*
 * Supplies the macro counterpart of the header's three sound references.
 */
#include "battle_ui/result/ResultScreenSounds.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern {

FERN_COMPONENT_IMPL(ResultScreenSounds)

} // namespace fern
