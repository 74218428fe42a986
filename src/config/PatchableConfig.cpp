/*
 * Expands the asset implementation macro for the abstract working-copy base.
 */
#include "config/PatchableConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(PatchableConfig)

} // namespace fern
