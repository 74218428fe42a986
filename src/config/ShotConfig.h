#pragma once
#include <string>

#include "config/LocalizedString.h"
#include "config/UnitConfig.h"

namespace fern {

/// A reloading projectile fired from the sky at the point the player taps.
class ShotConfig : public PatchableConfig {
public:
    /// Fallback texts, shown with " (Loca!)" when the localized reference does not resolve.
    std::string shotTitle;
    std::string shotDescription;
    LocalizedString shotTitleLocalized;
    LocalizedString shotDescriptionLocalized;
    engine::SpriteRef icon;
    /// The projectile object; "template" in asset files.
    engine::TemplateRef template_;
    engine::SpriteRef cardPortrait;
    engine::TemplateRef unlockTemplate;
    /// Seconds of reload after each firing.
    float cooldown = 1.f;
    /// Horizontal offset of the launch point from the target point.
    float startPositionOffset = 0.f;
    /// damage is patched by the Attack stat, unitSpawnLevel by the SpawnLevel stat.
    AttackConfig attack;
    UpgradeConfig upgrade;
    CardRarity cardRarity = CardRarity::Common;

    FERN_ASSET(ShotConfig, PatchableConfig, shotTitle, shotDescription, shotTitleLocalized, shotDescriptionLocalized,
               icon, template_, cardPortrait, unlockTemplate, cooldown, startPositionOffset, attack, upgrade,
               cardRarity)

    std::string ShotTitle() const;
    std::string ShotDescription() const;

    /// A working copy with each upgrade stat applied at `level`, in list order, each computed
    /// from the copy's values at that point.
    engine::Ref<ShotConfig> PatchInLevelUpgrades(int level) const;

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
