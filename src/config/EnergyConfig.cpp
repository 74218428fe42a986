#include "config/EnergyConfig.h"

#include "config/ShopItemConfig.h"

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(EnergyConfig)

void EnergyConfig::Validate(engine::AssetValidation& validation) const {
    if (refreshTimeInMinutes < 1) validation.Error("refreshTimeInMinutes", "must be at least 1");
    if (initialEnergy < 0) validation.Error("initialEnergy", "must not be negative");
    if (maxEnergy < 1) validation.Error("maxEnergy", "must be at least 1");
}

} // namespace fern
