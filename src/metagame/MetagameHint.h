#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// A hint the world map or the deck selection shows once its cooldown allows it.
FERN_ENUM(MetagameHint, None, Upgrade, Booster)

} // namespace fern
