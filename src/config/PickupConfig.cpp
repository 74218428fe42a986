/*
 * Expands the asset macros of the pickup kinds and checks the two that carry data of their own:
 * apples need a count of at least 1, and a spell pickup needs its spell.
 */
#include "config/PickupConfig.h"

#include "config/AudioConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(PickupConfig)
FERN_ASSET_IMPL(ApplePickupConfig)
FERN_ASSET_IMPL(SpellPickupConfig)
FERN_ASSET_IMPL(CoinPickupConfig)
FERN_ASSET_IMPL(AppleTreeLevelUpPickupConfig)

void ApplePickupConfig::Validate(engine::AssetValidation& validation) const {
    if (appleCount < 1) validation.Error("appleCount", "must be at least 1");
}

void SpellPickupConfig::Validate(engine::AssetValidation& validation) const {
    if (!spellConfig) validation.Error("spellConfig", "required");
}

} // namespace fern
