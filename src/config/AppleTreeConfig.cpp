/*
 * Checks an apple tree's levels and reports each problem under its indexed path, such as
 * levels[2].appleLimit for the third level.
 */
#include "config/AppleTreeConfig.h"

#include <string>

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(AppleTreeConfig)

void AppleTreeConfig::Validate(engine::AssetValidation& validation) const {
    if (levels.empty()) validation.Error("levels", "the tree needs at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string path = "levels[" + std::to_string(i) + "]";
        if (levels[i].upgradeCost < 0) validation.Error(path + ".upgradeCost", "must not be negative");
        if (levels[i].appleLimit < 1) validation.Error(path + ".appleLimit", "must be at least 1");
        // ApplesPerSecond divides by this time, so 0 is refused, whereas an upgradeCost of 0
        // passes.
        if (levels[i].appleGrowTime <= 0.f) validation.Error(path + ".appleGrowTime", "must be above 0");
    }
}

} // namespace fern
