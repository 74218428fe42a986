#include "config/StarterPackConfig.h"

#include "common/time/TimeService.h"
#include "config/ShopItemConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "save/StarterPackSaveData.h"

namespace fern {

FERN_ASSET_IMPL(StarterPackConfig)

engine::TimeSpan StarterPackConfig::OfferRemaining(const TimeService& timeService,
                                                   const StarterPackSaveData& saveData) const {
    return saveData.OfferRemaining(timeService, daysAvailable);
}

bool StarterPackConfig::IsPackItem(const ShopItemConfig& shopItem) const {
    // Compares the authored objects by address, so copies match but a separate item with equal
    // fields does not. Without a pack item the answer is false.
    return starterPackShopItem && &shopItem.Original() == &starterPackShopItem->Original();
}

void StarterPackConfig::Validate(engine::AssetValidation& validation) const {
    if (daysAvailable <= 0) validation.Error("daysAvailable", "must be > 0");
    if (!featureUnlock) validation.Error("featureUnlock", "required");
    if (!starterPackShopItem) validation.Error("starterPackShopItem", "required");
}

} // namespace fern
