#pragma once
// What the shop sells. Every item is a config asset with a price; buying one pays the price once
// and grants what the item's kind describes (the metagame's shop rules carry that out). Items are
// stateless: purchases leave their traces only in the player record.
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "config/PatchableConfig.h"
#include "engine/assets/ResourceRef.h"
#include "config/ShopCurrency.h"

namespace fern {

class ChestUnlockConfig;
class DinoUnitConfig;
class PlayerSaveData;
class RewardPackConfig;
class StatConfig;

/// What a chest item holds, as the shop card shows it.
struct ShopChestContentsOverview {
    int cards = 0;
    int dinoItems = 0;
    int coins = 0;
    int boosters = 0;
    FERN_FIELDS(ShopChestContentsOverview, cards, dinoItems, coins, boosters)
    bool operator==(const ShopChestContentsOverview&) const = default;
};

class ShopItemConfig : public PatchableConfig {
protected:
    ShopItemConfig() = default;

public:
    /// The title is the item's own rather than derived from its content.
    bool customize = false;
    std::string title;
    LocalizedString titleLocalized;
    engine::SpriteRef icon;
    /// The shop card shows cardPortraitTemplate instead of the icon.
    bool useCardPortraitTemplate = false;
    engine::TemplateRef cardPortraitTemplate;
    /// Which layout the details dialog uses for this item.
    int shopDetailsVisualVariant = 0;
    ShopCurrency currency = ShopCurrency::Coins;
    int cost = 0;

    FERN_ABSTRACT_ASSET(ShopItemConfig, PatchableConfig, customize, title, titleLocalized, icon,
                        useCardPortraitTemplate, cardPortraitTemplate, shopDetailsVisualVariant, currency, cost)

    /// What the shop card shows as the item's name.
    std::string Title() const { return GetTitle(); }
    /// The localized title when one is set, else `title`; reward-pack items derive theirs.
    virtual std::string GetTitle() const;
    /// "Free" for a free item, otherwise the cost with a leading space for the currency icon.
    std::string GetLocalizedPrice() const;

    void Validate(engine::AssetValidation& validation) const override;

protected:
    std::string OwnTitle() const;
};

class CoinsShopItemConfig : public ShopItemConfig {
public:
    int coins = 0;
    FERN_ASSET(CoinsShopItemConfig, ShopItemConfig, coins)
    void Validate(engine::AssetValidation& validation) const override;
};

class DiamondsShopItemConfig : public ShopItemConfig {
public:
    /// The diamonds this item grants.
    int diamonds() const { return _diamonds; }
    void SetDiamonds(int amount) { _diamonds = amount; }

    FERN_ASSET(DiamondsShopItemConfig, ShopItemConfig, _diamonds)
    void Validate(engine::AssetValidation& validation) const override;

private:
    int _diamonds = 0;
};

class EnergyShopItemConfig : public ShopItemConfig {
public:
    int energy = 0;
    FERN_ASSET(EnergyShopItemConfig, ShopItemConfig, energy)
    void Validate(engine::AssetValidation& validation) const override;
};

class RewardPackShopItemConfig : public ShopItemConfig {
public:
    engine::Ref<RewardPackConfig> rewardPack;
    FERN_ASSET(RewardPackShopItemConfig, ShopItemConfig, rewardPack)

    /// The item's own title when customized (except for dino-item packs, whose title is a format
    /// taking the dino's name) or without a pack; else the pack's target's name.
    std::string GetTitle() const override;
    /// False only for boosters of a spell the player does not have (the shop hides them).
    bool IsSpellUnlocked(const PlayerSaveData& playerSaveData) const;
    /// Editing aid: the icon follows the pack (the spell's icon for boosters, else the portrait).
    void SetVisualizationByRewardPack();
    void Validate(engine::AssetValidation& validation) const override;
};

class ChestShopItemConfig : public ShopItemConfig {
public:
    engine::Ref<ChestUnlockConfig> chest;
    FERN_ASSET(ChestShopItemConfig, ShopItemConfig, chest)

    /// Cards, dino items, coins and boosters over the chest's packs; diamonds and skins are not
    /// counted, missing packs are skipped.
    ShopChestContentsOverview CreateOverview() const;
    void Validate(engine::AssetValidation& validation) const override;
};

class PremiumSkinShopItemConfig : public ShopItemConfig {
public:
    /// The dino whose premiumSkin is sold.
    engine::Ref<DinoUnitConfig> skinnedDino;
    FERN_ASSET(PremiumSkinShopItemConfig, ShopItemConfig, skinnedDino)
    void Validate(engine::AssetValidation& validation) const override;
};

/// The pass of the current reward-track season.
class SeasonPassShopItemConfig : public ShopItemConfig {
public:
    FERN_ASSET(SeasonPassShopItemConfig, ShopItemConfig)
};

/// Several items for one diamond price below the sum of theirs.
class SpecialOfferBundleShopItemConfig : public ShopItemConfig {
public:
    /// Percent off the summed price of the bundle items.
    int discount = 20;
    LocalizedString description;
    engine::TemplateRef visualTemplate;
    /// Used instead of visualTemplate when the bundle holds a premium skin.
    engine::TemplateRef skinnedVisualTemplate;
    std::vector<engine::Ref<ShopItemConfig>> bundleItems;
    FERN_ASSET(SpecialOfferBundleShopItemConfig, ShopItemConfig, discount, description, visualTemplate,
               skinnedVisualTemplate, bundleItems)

    /// floor(sum of the bundle items' costs × (100 − discount) ÷ 100).
    int DiscountedCost() const;
    /// Editing aid: prices the bundle in diamonds at DiscountedCost().
    void UpdatePriceFromBundleItems();
    /// A bundle is priced in diamonds, as is every item in it.
    void Validate(engine::AssetValidation& validation) const override;
};

/// Unlocks (and marks as purchased) the next island that is not unlocked yet.
class IslandUnlockShopItemConfig : public ShopItemConfig {
public:
    FERN_ASSET(IslandUnlockShopItemConfig, ShopItemConfig)
};

/// Made per dialog for the dino whose training is running; never stored.
class SkipDinoTrainingTimerShopItemConfig : public ShopItemConfig {
public:
    engine::Ref<DinoUnitConfig> dinoUnitConfig;
    FERN_ASSET(SkipDinoTrainingTimerShopItemConfig, ShopItemConfig, dinoUnitConfig)
};

/// Made per dialog for the hero stat whose training is running; never stored.
class SkipHeroStatTrainingTimerShopItem : public ShopItemConfig {
public:
    engine::Ref<StatConfig> statConfig;
    FERN_ASSET(SkipHeroStatTrainingTimerShopItem, ShopItemConfig, statConfig)
};

/// Starts the faster-shots boost of the root config.
class FasterShotsShopItemConfig : public ShopItemConfig {
public:
    FERN_ASSET(FasterShotsShopItemConfig, ShopItemConfig)
};

} // namespace fern
