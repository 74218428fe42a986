#pragma once
#include <string>
#include <vector>

#include "config/LocalizedString.h"
#include "config/UnitConfig.h"

namespace fern {

class BuildingConfig;
class DinoSaveData;
struct CheatsSaveData;

/// A dino's wearable item: its look per item level and the stats it adds.
struct DinoItemConfig {
    engine::TemplateRef hat1PortraitTemplate;
    engine::TemplateRef hat2PortraitTemplate;
    engine::TemplateRef hat3PortraitTemplate;
    engine::SpriteRef cardPortraitRareImage;
    engine::SpriteRef cardPortraitEpicImage;
    engine::SpriteRef cardPortraitLegendaryImage;
    /// Patched with the equipped item level + 1.
    std::vector<engine::Ref<StatConfig>> itemUpgradeStats;

    FERN_FIELDS(DinoItemConfig, hat1PortraitTemplate, hat2PortraitTemplate, hat3PortraitTemplate,
                cardPortraitRareImage, cardPortraitEpicImage, cardPortraitLegendaryImage, itemUpgradeStats)
};

/// A dino the player buys with apples in battle and levels up in the metagame.
class DinoUnitConfig : public UnitConfig {
public:
    engine::SpriteRef cardPortrait;
    /// Fallback texts, shown with " (Loca!)" when the localized reference does not resolve.
    std::string dinoTitle;
    std::string dinoDescriptionUpgrade;
    std::string dinoDescriptionUnlock;
    LocalizedString dinoTitleLocalized;
    LocalizedString dinoDescriptionUpgradeLocalized;
    LocalizedString dinoDescriptionUnlockLocalized;
    CardRarity cardRarity = CardRarity::Common;
    int appleCost = 0;
    /// Seconds before the same dino can be bought again.
    float buyCooldown = 2.f;
    float uiScaleFactor = 1.f;
    bool mirrorInUpgradeScreen = false;
    /// Picture offset in the upgrade window; its x is also a caged dino's offset from its locator.
    engine::Vector2 upgradeScreenOffset;
    engine::Vector2 unlockScreenOffset;
    /// Holds this dino on the last gate of the level that unlocks it.
    engine::Ref<BuildingConfig> cageBuilding;
    DinoItemConfig items;
    engine::AudioRef buySound;
    /// Alternative look, used instead of this config once the player owns it.
    engine::Ref<DinoUnitConfig> premiumSkin;
    /// Authoring preview, copied from the skin's template.
    engine::TemplateRef skinPreview;
    engine::TemplateRef shopDetailsSkinImageTemplate;

    FERN_ASSET(DinoUnitConfig, UnitConfig, cardPortrait, dinoTitle, dinoDescriptionUpgrade, dinoDescriptionUnlock,
               dinoTitleLocalized, dinoDescriptionUpgradeLocalized, dinoDescriptionUnlockLocalized, cardRarity,
               appleCost, buyCooldown, uiScaleFactor, mirrorInUpgradeScreen, upgradeScreenOffset, unlockScreenOffset,
               cageBuilding, items, buySound, premiumSkin, skinPreview, shopDetailsSkinImageTemplate)

    std::string DinoTitle() const;
    std::string DinoDescriptionUpgrade() const;
    std::string DinoDescriptionUnlock() const;

    /// premiumSkin when the player owns it and it exists, else this config.
    const DinoUnitConfig& AsSkinnedDino(const DinoSaveData& dinoSaveData) const;
    engine::SpriteRef GetPossiblySkinnedIcon(const DinoSaveData& dinoSaveData) const;
    engine::SpriteRef GetPossiblySkinnedCardPortrait(const DinoSaveData& dinoSaveData) const;
    std::string GetPossiblySkinnedDinoTitle(const DinoSaveData& dinoSaveData) const;

    /// 1 with the cheapDinoAppleCost cheat, else appleCost.
    int CalcAppleCost(const CheatsSaveData& cheats) const;
    /// 1 second with the dinoSpeedUp cheat, else buyCooldown.
    float CalcBuyCooldown(const CheatsSaveData& cheats) const;

    /// A working copy patched with the record's level and equipped item level.
    engine::Ref<DinoUnitConfig> PatchInLevelUpgrades(const DinoSaveData& dinoSaveData) const;
    /// A working copy with every upgrade stat at `level`; with an item equipped (level > 0) the
    /// item stats at equippedItemLevel + 1 are written afterwards and so replace a level stat of
    /// the same kind. Values are computed from the authored config.
    engine::Ref<DinoUnitConfig> PatchInLevelUpgrades(int level, int equippedItemLevel) const;

    /// Authoring: copies the skin's template into skinPreview.
    void SetupSkinPreview();

    void Validate(engine::AssetValidation& validation) const override;
};

/// A dino that heals other dinos.
class DinoHealerUnitConfig : public DinoUnitConfig {
public:
    HealerConfig healer;
    FERN_ASSET(DinoHealerUnitConfig, DinoUnitConfig, healer)
};

} // namespace fern
