/*
 * Supplies the macro counterpart of the header's background fields.
 */
#include "config/BackgroundConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(BackgroundConfig)

} // namespace fern
