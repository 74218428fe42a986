/*
 * Registers the ad reward asset types, computes the multiplied coin win and validates the authored
 * numbers.
 */
#include "services/ads/AdRewardConfig.h"

#include <cmath>

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(AdRewardConfig)
FERN_ASSET_IMPL(DoubleCoinsAdRewardConfig)
FERN_ASSET_IMPL(EnergyAdRewardConfig)

int DoubleCoinsAdRewardConfig::FullCoins() const {
    // Rounds down to whole coins: a multiplier of 1.5 on 5 coins gives 7, so ExtraCoins is 2.
    return static_cast<int>(std::floor(coinMultiplier * static_cast<float>(baseCoins)));
}

void DoubleCoinsAdRewardConfig::Validate(engine::AssetValidation& validation) const {
    // Written as a negation so that NaN is reported too.
    if (!(coinMultiplier >= 1.0f)) validation.Error("coinMultiplier", "must be at least 1");
}

void EnergyAdRewardConfig::Validate(engine::AssetValidation& validation) const {
    if (gainEnergy < 1) validation.Error("gainEnergy", "must be at least 1");
}

} // namespace fern
