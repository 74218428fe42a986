/*
 * Turns a dino's authored config into what the game shows and fights with. Display getters go
 * through AsSkinnedDino, so the save record decides whether the skin's or this config's icon,
 * portrait and title is used. For battle, PatchInLevelUpgrades makes a working copy and lets each
 * stat write into it, level stats first and item stats second. The config it is called on stays
 * unpatched.
 */
#include "config/DinoUnitConfig.h"

#include "config/StatConfig.h"
#include "engine/assets/FieldIO.h"
#include "save/CheatsSaveData.h"
#include "save/DinoSaveData.h"

namespace fern {

FERN_ASSET_IMPL(DinoUnitConfig)
FERN_ASSET_IMPL(DinoHealerUnitConfig)

std::string DinoUnitConfig::DinoTitle() const { return LocalizedStringLookup::WithFallback(dinoTitleLocalized, dinoTitle); }

std::string DinoUnitConfig::DinoDescriptionUpgrade() const {
    return LocalizedStringLookup::WithFallback(dinoDescriptionUpgradeLocalized, dinoDescriptionUpgrade);
}

std::string DinoUnitConfig::DinoDescriptionUnlock() const {
    return LocalizedStringLookup::WithFallback(dinoDescriptionUnlockLocalized, dinoDescriptionUnlock);
}

const DinoUnitConfig& DinoUnitConfig::AsSkinnedDino(const DinoSaveData& dinoSaveData) const {
    // Ownership alone is not enough: with no skin assigned, the base look is used. Only one step
    // is taken, so a premiumSkin set on the skin itself is not followed. The result is a
    // reference, valid only while this config and its skin live.
    if (dinoSaveData.isPremiumSkinUnlocked && premiumSkin) return *premiumSkin;
    return *this;
}

engine::SpriteRef DinoUnitConfig::GetPossiblySkinnedIcon(const DinoSaveData& dinoSaveData) const {
    return AsSkinnedDino(dinoSaveData).icon;
}

engine::SpriteRef DinoUnitConfig::GetPossiblySkinnedCardPortrait(const DinoSaveData& dinoSaveData) const {
    return AsSkinnedDino(dinoSaveData).cardPortrait;
}

std::string DinoUnitConfig::GetPossiblySkinnedDinoTitle(const DinoSaveData& dinoSaveData) const {
    return AsSkinnedDino(dinoSaveData).DinoTitle();
}

int DinoUnitConfig::CalcAppleCost(const CheatsSaveData& cheats) const { return cheats.cheapDinoAppleCost ? 1 : appleCost; }

float DinoUnitConfig::CalcBuyCooldown(const CheatsSaveData& cheats) const {
    return cheats.dinoSpeedUp ? 1.f : buyCooldown;
}

engine::Ref<DinoUnitConfig> DinoUnitConfig::PatchInLevelUpgrades(const DinoSaveData& dinoSaveData) const {
    return PatchInLevelUpgrades(dinoSaveData.LevelWithoutTraining(), dinoSaveData.equippedItemLevel);
}

engine::Ref<DinoUnitConfig> DinoUnitConfig::PatchInLevelUpgrades(int level, int equippedItemLevel) const {
    auto self = SharedThis<DinoUnitConfig>();
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(self);
    // Stats read their base values from here and write to the copy, so patching a config that is
    // itself a working copy does not stack upgrades on upgrades.
    const auto& authored = static_cast<const DinoUnitConfig&>(Original());
    for (const auto& stat : upgrade.stats)
        if (stat) stat->PatchUnitConfig(authored, *copy, level);
    // Item stats are written after the level stats, so they replace a value of the same kind.
    if (equippedItemLevel > 0) {
        // An item level of 0 means nothing is equipped and skips this loop, so the first equipped
        // level, 1, patches with 2.
        for (const auto& stat : items.itemUpgradeStats)
            if (stat) stat->PatchUnitConfig(authored, *copy, equippedItemLevel + 1);
    }
    return copy;
}

// Without a skin the preview is cleared, so a removed skin leaves no stale template behind.
void DinoUnitConfig::SetupSkinPreview() { skinPreview = premiumSkin ? premiumSkin->template_ : engine::TemplateRef{}; }

void DinoUnitConfig::Validate(engine::AssetValidation& validation) const {
    UnitConfig::Validate(validation);
    ValidateStats(validation, items.itemUpgradeStats, "items.itemUpgradeStats");
    if (appleCost < 0) validation.Error("appleCost", "must not be negative");
    if (buyCooldown < 0.f) validation.Error("buyCooldown", "must not be negative");
    if (premiumSkin.get() == this) validation.Error("premiumSkin", "a dino cannot be its own premium skin");
}

} // namespace fern
