#pragma once
// A one-off pack offer, used for the starter pack and for the legendary pack: unlocking its
// feature starts the offer, which then stays in the shop for daysAvailable days or until bought.
#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

namespace fern {

class ChestUnlockConfig;
class FeatureUnlockConfig;
class ShopItemConfig;
class TimeService;
struct StarterPackSaveData;

class StarterPackConfig : public engine::Asset {
public:
    int daysAvailable = 30;
    /// Shown on the offer as a percentage.
    int displayedDiscount = 0;
    /// Unlocking it starts the offer.
    engine::Ref<FeatureUnlockConfig> featureUnlock;
    /// The item that buys the pack.
    engine::Ref<ShopItemConfig> starterPackShopItem;
    /// A bonus chest granted with the pack.
    engine::Ref<ChestUnlockConfig> extraChestShopItem;

    FERN_ASSET(StarterPackConfig, engine::Asset, daysAvailable, displayedDiscount, featureUnlock,
               starterPackShopItem, extraChestShopItem)

    engine::TimeSpan OfferRemaining(const TimeService& timeService, const StarterPackSaveData& saveData) const;
    /// Whether `shopItem` (or the authored item it was copied from) is this pack's item.
    bool IsPackItem(const ShopItemConfig& shopItem) const;

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
