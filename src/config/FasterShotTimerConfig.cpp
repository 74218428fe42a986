/*
 * Registers the faster-shots asset; its accessors are defined inline in the header.
 */
#include "config/FasterShotTimerConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(FasterShotTimerConfig)

} // namespace fern
