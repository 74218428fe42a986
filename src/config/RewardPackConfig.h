#pragma once
#include <string>
#include <vector>

#include "config/PatchableConfig.h"
#include "config/UnitConfig.h"
#include "engine/assets/ResourceRef.h"

namespace fern {

class DinoSaveData;
class DinoUnitConfig;
class ShotConfig;
class SpellConfig;

/// One reward: coins, diamonds, cards of a dino or shot, spell boosters, a dino item or a skin.
/// Packs that choose randomly are resolved against the player's collection on a working copy;
/// the asset itself is never changed.
class RewardPackConfig : public PatchableConfig {
protected:
    RewardPackConfig() = default;

public:
    int amount = 1;
    FERN_ABSTRACT_ASSET(RewardPackConfig, PatchableConfig, amount)

    /// The card image; none in the base.
    virtual engine::SpriteRef GetPortrait() const { return {}; }
    /// GetPortrait() in every kind.
    virtual engine::SpriteRef GetPossiblySkinnedPortrait(const DinoSaveData& dinoSaveData) const {
        return GetPortrait();
    }
    /// The card title; empty in the base.
    virtual std::string GetTitle() const { return {}; }
    /// Whether the pack names its target only when resolved against a collection.
    virtual bool IsChosenRandomly() const { return false; }

    /// Drops missing packs, merges packs of the same CardTypeId into one new copy of the
    /// group's first pack with the summed amount, and sorts the copies by CardOrder (stable).
    static std::vector<engine::Ref<RewardPackConfig>> CombinePacks(
        const std::vector<engine::Ref<RewardPackConfig>>& packs);
    /// The combining key: the class name, plus the target's name for packs of one dino, shot,
    /// spell or skin. Random packs get a fresh random number, so they never combine.
    static std::string CardTypeId(const RewardPackConfig& rewardPack);
    /// Coins 0, diamonds 1, dino 3, shot 4, dino item 5, spell booster 6, premium skin 7;
    /// any other class 999 after logging an error.
    static int CardOrder(const RewardPackConfig& rewardPack);
    /// A designers' summary: one line per pack, then the coin and diamond sums; an error text
    /// when there is nothing, or more than `maxEntries` lines.
    static std::string RenderOverview(const std::vector<engine::Ref<RewardPackConfig>>& rewardPacks,
                                      int maxEntries);

    void Validate(engine::AssetValidation& validation) const override;
};

class CoinPackConfig : public RewardPackConfig {
public:
    engine::SpriteRef cardPortrait;
    FERN_ASSET(CoinPackConfig, RewardPackConfig, cardPortrait)
    engine::SpriteRef GetPortrait() const override { return cardPortrait; }
};

class DiamondPackConfig : public RewardPackConfig {
public:
    engine::SpriteRef cardPortrait;
    FERN_ASSET(DiamondPackConfig, RewardPackConfig, cardPortrait)
    engine::SpriteRef GetPortrait() const override { return cardPortrait; }
};

/// Cards of one dino, or of a random dino of a rarity that the player owns.
class DinoPackConfig : public RewardPackConfig {
public:
    bool chooseDinoRandomly = false;
    CardRarity rarity = CardRarity::Common;
    engine::Ref<DinoUnitConfig> dino;
    FERN_ASSET(DinoPackConfig, RewardPackConfig, chooseDinoRandomly, rarity, dino)

    engine::SpriteRef GetPortrait() const override;
    std::string GetTitle() const override;
    bool IsChosenRandomly() const override { return chooseDinoRandomly; }
    void Validate(engine::AssetValidation& validation) const override;
};

/// Cards of one shot, or of a random shot of a rarity that the player owns.
class ShotPackConfig : public RewardPackConfig {
public:
    bool chooseShotRandomly = false;
    CardRarity rarity = CardRarity::Common;
    engine::Ref<ShotConfig> shot;
    FERN_ASSET(ShotPackConfig, RewardPackConfig, chooseShotRandomly, rarity, shot)

    engine::SpriteRef GetPortrait() const override;
    std::string GetTitle() const override;
    bool IsChosenRandomly() const override { return chooseShotRandomly; }
    void Validate(engine::AssetValidation& validation) const override;
};

/// A dino item of some level, for one dino or for a random dino that can still use it.
class DinoItemPackConfig : public RewardPackConfig {
public:
    FERN_NESTED_ENUM(Rarity, Rare, Epic, Legendary)

    bool chooseDinoRandomly = false;
    Rarity rarity = Rarity::Rare;
    engine::SpriteRef fallbackSprite;
    engine::Ref<DinoUnitConfig> dino;
    /// Item level.
    int level = 1;
    FERN_ASSET(DinoItemPackConfig, RewardPackConfig, chooseDinoRandomly, rarity, fallbackSprite, dino, level)

    /// fallbackSprite while random or without a dino, else the dino's item image of the level's rarity.
    engine::SpriteRef GetPortrait() const override;
    bool IsChosenRandomly() const override { return chooseDinoRandomly; }
    void Validate(engine::AssetValidation& validation) const override;

    /// Levels up to 3 are Rare, 4 to 6 Epic, 7 and above Legendary.
    static Rarity GetRarityFromLevel(int level);
    /// The star count shown within the rarity: level - 6 from 7, level - 3 for 4 to 6, else level.
    static int GetRaritySubLevelFromLevel(int level);
    /// rarity × 3 + 1 (1, 4, 7); 0 for any other value.
    static int GetMinLevelForRarity(Rarity rarity);
    /// 3, 6 and 2147483647 for Rare, Epic, Legendary; 0 for any other value.
    static int GetMaxLevelForRarity(Rarity rarity);
    static engine::SpriteRef GetPortraitByRarity(const DinoUnitConfig& dino, Rarity rarity);
    static engine::SpriteRef GetPortraitByItemLevel(const DinoUnitConfig& dino, int itemLevel);
};

/// Boosters of one spell, or of a random spell the player owns.
class SpellBoosterPackConfig : public RewardPackConfig {
public:
    bool chooseSpellRandomly = false;
    engine::Ref<SpellConfig> spell;
    FERN_ASSET(SpellBoosterPackConfig, RewardPackConfig, chooseSpellRandomly, spell)

    engine::SpriteRef GetPortrait() const override;
    std::string GetTitle() const override;
    bool IsChosenRandomly() const override { return chooseSpellRandomly; }
    void Validate(engine::AssetValidation& validation) const override;
};

/// The premium skin of a dino.
class PremiumSkinPackConfig : public RewardPackConfig {
public:
    /// The dino whose premiumSkin this pack unlocks.
    engine::Ref<DinoUnitConfig> skinnedDino;
    FERN_ASSET(PremiumSkinPackConfig, RewardPackConfig, skinnedDino)

    /// The skin's card portrait.
    engine::SpriteRef GetPortrait() const override;
    /// The skin's name.
    std::string GetTitle() const override;
    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
