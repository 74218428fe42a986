#pragma once
#include "engine/assets/Fields.h"

namespace fern {

class EnergyShopItemConfig;

/// Energy: one point starts a level; it refills over real time up to maxEnergy.
class EnergyConfig : public engine::Asset {
public:
    /// Length of one refill period; one energy point per period.
    int refreshTimeInMinutes = 30;
    /// Energy of a new game.
    int initialEnergy = 5;
    /// The refill stops here; other gains may exceed it.
    int maxEnergy = 5;
    /// What the out-of-energy window sells.
    engine::Ref<EnergyShopItemConfig> shopItem;
    FERN_ASSET(EnergyConfig, engine::Asset, refreshTimeInMinutes, initialEnergy, maxEnergy, shopItem)

    float RefreshTimeInSeconds() const { return static_cast<float>(refreshTimeInMinutes) * 60.f; }

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
