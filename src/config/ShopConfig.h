#pragma once
// The shop catalogue: groups of items, one of which may rotate its contents by weekday (the
// daily offers) and one of which shows the reward track's season pass.
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "engine/assets/Fields.h"

namespace fern {

class ChestConfig;
class FeatureUnlockConfig;
class SeasonPassShopItemConfig;
class ShopItemConfig;
class TimeService;
struct DailyOffersSaveData;
struct UnlockablesSaveData;

class ShopGroupConfig : public engine::Asset {
public:
    static constexpr int kDaysPerWeek = 7;

    std::string title;
    LocalizedString titleLocalized;
    bool hasExplanation = false;
    std::string explanationText;
    LocalizedString explanationTextLocalized;
    /// The group's contents are one of weekGroup's entries, chosen by today's weekday.
    bool isDailyOfferWeekGroup = false;
    bool isSeasonPassGroup = false;
    engine::Ref<SeasonPassShopItemConfig> seasonPassItem;
    std::vector<engine::Ref<ShopItemConfig>> items;
    /// Seven day groups, Monday first (daily-offer week groups only).
    std::vector<engine::Ref<ShopGroupConfig>> weekGroup;
    /// Shifts the weekday for trying out other days' offers; 0 in shipped data.
    int dayOfWeekDebugOffset = 0;

    FERN_ASSET(ShopGroupConfig, engine::Asset, title, titleLocalized, hasExplanation, explanationText,
               explanationTextLocalized, isDailyOfferWeekGroup, isSeasonPassGroup, seasonPassItem, items,
               weekGroup, dayOfWeekDebugOffset)

    std::string Title() const;
    std::string ExplanationText() const;

    /// Today's day group for a daily-offer week group (Monday → entry 0, Sunday → entry 6, after
    /// the debug offset); this group itself otherwise. Null, after logging, when that day's entry
    /// is missing.
    const ShopGroupConfig* ResolveShopGroup(const TimeService& timeService) const;
    /// The index into weekGroup for a local weekday (Sunday = 0).
    int WeekGroupIndex(int dayOfWeekSundayFirst) const;

    /// Free items of today's daily offers whose slot was not bought today; 0 for other groups.
    int CountUnclaimedFreeItems(const TimeService& timeService, const DailyOffersSaveData& dailyOffersSaveData) const;

    void Validate(engine::AssetValidation& validation) const override;
};

class ShopConfig : public engine::Asset {
public:
    /// The shop is available once this is unlocked.
    engine::Ref<FeatureUnlockConfig> featureUnlock;
    /// The chest look used when a bought reward pack is presented.
    engine::Ref<ChestConfig> shopChest;
    std::vector<engine::Ref<ShopGroupConfig>> groups;

    FERN_ASSET(ShopConfig, engine::Asset, featureUnlock, shopChest, groups)

    /// Whether the player has reached the shop's feature unlock (decides GotoShop buttons).
    bool IsShopUnlocked(const UnlockablesSaveData& unlockablesSaveData) const;
    /// The shop button's badge: unclaimed free daily offers over all groups.
    int CountUnclaimedFreeItems(const TimeService& timeService, const DailyOffersSaveData& dailyOffersSaveData) const;

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
