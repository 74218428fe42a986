#include "config/ShopConfig.h"

#include "common/time/TimeService.h"
#include "config/ChestConfig.h"
#include "config/ShopItemConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/Log.h"
#include "save/DailyOffersSaveData.h"
#include "save/UnlockablesSaveData.h"

namespace fern {

FERN_ASSET_IMPL(ShopGroupConfig)
FERN_ASSET_IMPL(ShopConfig)

namespace {

// The plain text serves twice: it is used when no localized string is set, and it is the fallback
// passed to the lookup when one is.
std::string LocalizedOrPlain(const LocalizedString& localized, const std::string& plain) {
    return localized.IsEmpty() ? plain : LocalizedStringLookup::WithFallback(localized, plain);
}

} // namespace

std::string ShopGroupConfig::Title() const { return LocalizedOrPlain(titleLocalized, title); }

std::string ShopGroupConfig::ExplanationText() const {
    return LocalizedOrPlain(explanationTextLocalized, explanationText);
}

int ShopGroupConfig::WeekGroupIndex(int dayOfWeekSundayFirst) const {
    // Shifting Sunday = 0 by six puts Monday first; the offset may be negative.
    const int index = (dayOfWeekDebugOffset + dayOfWeekSundayFirst + 6) % kDaysPerWeek;
    // In C++ the result of % takes the sign of the dividend, so a negative offset can give a
    // negative index. With offset 0, Sunday gives 6 % 7 = 6 and Monday 7 % 7 = 0; with offset -8,
    // Sunday gives -2, corrected to 5.
    return index < 0 ? index + kDaysPerWeek : index;
}

const ShopGroupConfig* ShopGroupConfig::ResolveShopGroup(const TimeService& timeService) const {
    if (!isDailyOfferWeekGroup) return this;
    const int day = static_cast<int>(timeService.GetLocalTime().DayOfWeek());
    const auto index = static_cast<std::size_t>(WeekGroupIndex(day));
    if (index >= weekGroup.size() || !weekGroup[index]) {
        engine::Log::Error("Daily offer group '" + name + "' has no offers for week day " + std::to_string(index));
        return nullptr;
    }
    return weekGroup[index].get();
}

int ShopGroupConfig::CountUnclaimedFreeItems(const TimeService& timeService,
                                             const DailyOffersSaveData& dailyOffersSaveData) const {
    if (!isDailyOfferWeekGroup) return 0;
    const ShopGroupConfig* today = ResolveShopGroup(timeService);
    // The missing day was already logged while resolving and adds nothing to the badge.
    if (!today) return 0;
    int count = 0;
    for (std::size_t slot = 0; slot < today->items.size(); ++slot) {
        const auto& item = today->items[slot];
        // Purchases are looked up by position in today's items, so a missing item still uses up a
        // slot number, and reordering the items changes which one counts as bought.
        if (item && item->currency == ShopCurrency::Free &&
            !dailyOffersSaveData.WasAlreadyPurchasedToday(timeService, static_cast<int>(slot)))
            ++count;
    }
    return count;
}

void ShopGroupConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i]) validation.Error("items[" + std::to_string(i) + "]", "missing item");
    if (isDailyOfferWeekGroup) {
        if (weekGroup.size() != kDaysPerWeek) validation.Error("weekGroup", "needs seven day groups, Monday first");
        for (std::size_t i = 0; i < weekGroup.size(); ++i)
            if (!weekGroup[i]) validation.Error("weekGroup[" + std::to_string(i) + "]", "missing day group");
    }
    if (isSeasonPassGroup && !seasonPassItem) validation.Error("seasonPassItem", "required in a season pass group");
}

bool ShopConfig::IsShopUnlocked(const UnlockablesSaveData& unlockablesSaveData) const {
    // Without a configured unlock the shop stays closed.
    return featureUnlock && unlockablesSaveData.HasUnlocked(*featureUnlock);
}

int ShopConfig::CountUnclaimedFreeItems(const TimeService& timeService,
                                        const DailyOffersSaveData& dailyOffersSaveData) const {
    int count = 0;
    for (const auto& group : groups)
        if (group) count += group->CountUnclaimedFreeItems(timeService, dailyOffersSaveData);
    return count;
}

void ShopConfig::Validate(engine::AssetValidation& validation) const {
    if (!featureUnlock) validation.Error("featureUnlock", "required");
    if (!shopChest) validation.Error("shopChest", "required");
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (!groups[i]) validation.Error("groups[" + std::to_string(i) + "]", "missing group");
}

} // namespace fern
