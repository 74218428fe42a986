/*
 * Rejects hint settings that are negative or reversed.
 */
#include "config/HintsConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(HintsConfig)

void HintsConfig::Validate(engine::AssetValidation& validation) const {
    // Both ends are included, so 3 to 3 covers one level, while 5 to 3 would contain no level and
    // silence the hints.
    if (levelRange.last < levelRange.first) validation.Error("levelRange", "last must not be below first");
    if (idleBuyDinosTime < 0.f) validation.Error("idleBuyDinosTime", "must not be negative");
    if (extraAppleBuffer < 0) validation.Error("extraAppleBuffer", "must not be negative");
    if (idleShotTime < 0.f) validation.Error("idleShotTime", "must not be negative");
}

} // namespace fern
