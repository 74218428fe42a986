#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// What watching a rewarded ad to the end earns. The asset's name is the analytics item of the
/// gain. Only the kinds below are authored.
class AdRewardConfig : public engine::Asset {
protected:
    AdRewardConfig() = default;

public:
    FERN_ABSTRACT_ASSET(AdRewardConfig, engine::Asset)
};

/// The result screen's ad: the level's coin win multiplied.
class DoubleCoinsAdRewardConfig : public AdRewardConfig {
public:
    float coinMultiplier = 2.0f;
    /// Run time only: the coin win the multiplier applies to, set by the result screen.
    int baseCoins = 0;
    FERN_ASSET(DoubleCoinsAdRewardConfig, AdRewardConfig, coinMultiplier)

    /// floor(coinMultiplier * baseCoins).
    int FullCoins() const;
    /// What the ad adds on top of the coins already won.
    int ExtraCoins() const { return FullCoins() - baseCoins; }
    DoubleCoinsAdRewardConfig& UpdateBaseCoins(int coins) {
        baseCoins = coins;
        return *this;
    }
    void Validate(engine::AssetValidation& validation) const override;
};

/// The out-of-energy window's ad.
class EnergyAdRewardConfig : public AdRewardConfig {
public:
    int gainEnergy = 1;
    FERN_ASSET(EnergyAdRewardConfig, AdRewardConfig, gainEnergy)
    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
