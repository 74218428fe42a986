#include "config/ShopItemConfig.h"

#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/SpellConfig.h"
#include "config/StatConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/FieldIO.h"
#include "save/PlayerSaveData.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(ShopItemConfig)
FERN_ASSET_IMPL(CoinsShopItemConfig)
FERN_ASSET_IMPL(DiamondsShopItemConfig)
FERN_ASSET_IMPL(EnergyShopItemConfig)
FERN_ASSET_IMPL(RewardPackShopItemConfig)
FERN_ASSET_IMPL(ChestShopItemConfig)
FERN_ASSET_IMPL(PremiumSkinShopItemConfig)
FERN_ASSET_IMPL(SeasonPassShopItemConfig)
FERN_ASSET_IMPL(SpecialOfferBundleShopItemConfig)
FERN_ASSET_IMPL(IslandUnlockShopItemConfig)
FERN_ASSET_IMPL(SkipDinoTrainingTimerShopItemConfig)
FERN_ASSET_IMPL(SkipHeroStatTrainingTimerShopItem)
FERN_ASSET_IMPL(FasterShotsShopItemConfig)

namespace {

void RequirePositive(engine::AssetValidation& validation, const char* field, int value) {
    if (value <= 0) validation.Error(field, "must be > 0");
}

} // namespace

// ---- ShopItemConfig ----

std::string ShopItemConfig::OwnTitle() const {
    return titleLocalized.IsEmpty() ? title : LocalizedStringLookup::WithFallback(titleLocalized, title);
}

std::string ShopItemConfig::GetTitle() const { return OwnTitle(); }

std::string ShopItemConfig::GetLocalizedPrice() const {
    if (currency == ShopCurrency::Free) return "Free";
    return ' ' + std::to_string(cost);
}

void ShopItemConfig::Validate(engine::AssetValidation& validation) const {
    if (currency != ShopCurrency::Coins && currency != ShopCurrency::Diamonds && currency != ShopCurrency::Free)
        validation.Error("currency", "must be 0 (coins), 1 (diamonds) or 3 (free)");
    if (cost < 0) validation.Error("cost", "must be >= 0");
}

void CoinsShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    RequirePositive(validation, "coins", coins);
}

void DiamondsShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    RequirePositive(validation, "_diamonds", _diamonds);
}

void EnergyShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    RequirePositive(validation, "energy", energy);
}

// ---- Reward pack items ----

std::string RewardPackShopItemConfig::GetTitle() const {
    const auto* dinoItem = dynamic_cast<const DinoItemPackConfig*>(rewardPack.get());
    // A customized item uses its own title, except for a dino item pack, whose own title is a
    // pattern that still has to be filled in below.
    if (!rewardPack || (customize && !dinoItem)) return OwnTitle();
    if (dynamic_cast<const DinoPackConfig*>(rewardPack.get()) || dynamic_cast<const ShotPackConfig*>(rewardPack.get()) ||
        dynamic_cast<const SpellBoosterPackConfig*>(rewardPack.get()))
        return rewardPack->GetTitle();
    if (dinoItem) {
        // The item's title is a format: "{0}" stands for the dino the item is for.
        std::string format = OwnTitle();
        const std::string dinoName = dinoItem->dino ? dinoItem->dino->DinoTitle() : std::string();
        // The search goes on behind the inserted name, so a name that itself contains {0} cannot
        // cause an endless loop. For "{0} armor" and a dino titled Rex, the match at 0 gives "Rex
        // armor" and the next search starts at 3.
        for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + dinoName.size()))
            format.replace(at, 3, dinoName);
        return format;
    }
    return OwnTitle();
}

bool RewardPackShopItemConfig::IsSpellUnlocked(const PlayerSaveData& playerSaveData) const {
    const auto* booster = dynamic_cast<const SpellBoosterPackConfig*>(rewardPack.get());
    if (!booster) return true;
    // Packs of other kinds need no spell and have returned above; a booster pack with no spell set
    // counts as locked.
    return booster->spell && playerSaveData.spells.IsUnlocked(*booster->spell);
}

void RewardPackShopItemConfig::SetVisualizationByRewardPack() {
    if (!rewardPack) return;
    const auto* booster = dynamic_cast<const SpellBoosterPackConfig*>(rewardPack.get());
    // A booster item shows the spell's own icon; a booster pack without a spell falls back to the
    // pack's portrait like the other kinds.
    if (booster && booster->spell)
        icon = booster->spell->icon;
    else
        icon = rewardPack->GetPortrait();
}

void RewardPackShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    if (!rewardPack) validation.Error("rewardPack", "required");
}

// ---- Chest items ----

ShopChestContentsOverview ChestShopItemConfig::CreateOverview() const {
    ShopChestContentsOverview overview;
    if (!chest) return overview;
    for (const auto& pack : chest->contents.rewardPacks) {
        if (!pack) continue;
        // Card and booster packs add their amount, but a dino item pack counts as one item
        // whatever its amount: a dino pack of 20, a shot pack of 5 and one item pack add 25 cards
        // and 1 dino item.
        if (dynamic_cast<const DinoPackConfig*>(pack.get()) || dynamic_cast<const ShotPackConfig*>(pack.get()))
            overview.cards += pack->amount;
        else if (dynamic_cast<const DinoItemPackConfig*>(pack.get()))
            ++overview.dinoItems;
        else if (dynamic_cast<const CoinPackConfig*>(pack.get()))
            overview.coins += pack->amount;
        else if (dynamic_cast<const SpellBoosterPackConfig*>(pack.get()))
            overview.boosters += pack->amount;
    }
    return overview;
}

void ChestShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    if (!chest) validation.Error("chest", "required");
}

void PremiumSkinShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    if (!skinnedDino)
        validation.Error("skinnedDino", "required");
    else if (!skinnedDino->premiumSkin)
        validation.Error("skinnedDino", "the dino has no premiumSkin");
}

// ---- Bundles ----

int SpecialOfferBundleShopItemConfig::DiscountedCost() const {
    // The wide type holds the sum times up to 100 without overflowing int, and dividing last keeps
    // the precision: costs of 55 and 70 with a discount of 15 give 125 * 85 / 100 = 106, rounded
    // down from 106.25.
    long long sum = 0;
    for (const auto& item : bundleItems)
        if (item) sum += item->cost;
    return static_cast<int>(sum * (100 - discount) / 100);
}

// Stores the derived price in the inherited fields that GetLocalizedPrice reads. A later change to
// bundleItems or discount does not reach cost until this runs again.
void SpecialOfferBundleShopItemConfig::UpdatePriceFromBundleItems() {
    currency = ShopCurrency::Diamonds;
    cost = DiscountedCost();
}

void SpecialOfferBundleShopItemConfig::Validate(engine::AssetValidation& validation) const {
    ShopItemConfig::Validate(validation);
    if (discount < 0 || discount > 100) validation.Error("discount", "must be between 0 and 100");
    if (currency != ShopCurrency::Diamonds) validation.Error("currency", "a bundle is priced in diamonds (1)");
    if (bundleItems.empty()) validation.Error("bundleItems", "must not be empty");
    // DiscountedCost adds the raw cost numbers without looking at their currency, so one item
    // priced in coins would falsify the sum.
    for (std::size_t i = 0; i < bundleItems.size(); ++i) {
        const std::string path = "bundleItems[" + std::to_string(i) + "]";
        if (!bundleItems[i])
            validation.Error(path, "missing item");
        else if (bundleItems[i]->currency != ShopCurrency::Diamonds)
            validation.Error(path, "every bundle item must be priced in diamonds (1)");
    }
}

} // namespace fern
