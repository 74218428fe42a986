#pragma once
#include <string>

#include "config/AudioConfig.h"
#include "config/LocalizedString.h"
#include "config/UnitConfig.h"
#include "engine/core/Color.h"

namespace fern {

class DinoUnitConfig;

/// A spell the hero casts from the level's inventory. Only the kinds below are authored.
class SpellConfig : public engine::Asset {
protected:
    SpellConfig() = default;

public:
    std::string spellName;
    std::string spellDescription;
    LocalizedString spellNameLocalized;
    LocalizedString spellDescriptionLocalized;
    engine::SpriteRef icon;
    engine::SpriteRef cardPortrait;
    engine::TemplateRef unlockTemplate;
    /// Charges one booster adds to the level's inventory.
    int spellsPerBooster = 3;
    /// Effect length, and how long the spell's button stays blocked after a cast.
    float duration = 0.f;
    AudioConfig castSound;

    FERN_ABSTRACT_ASSET(SpellConfig, engine::Asset, spellName, spellDescription, spellNameLocalized,
                        spellDescriptionLocalized, icon, cardPortrait, unlockTemplate, spellsPerBooster, duration,
                        castSound)

    std::string SpellName() const;
    std::string SpellDescription() const;

    void Validate(engine::AssetValidation& validation) const override;
};

/// Spawns a dino as if it had been bought.
class DinoSummonSpellConfig : public SpellConfig {
public:
    engine::Ref<DinoUnitConfig> dinoToSummon;
    FERN_ASSET(DinoSummonSpellConfig, SpellConfig, dinoToSummon)
    void Validate(engine::AssetValidation& validation) const override;
};

/// Raises the hero's shield for `duration` seconds.
class ShieldSpellConfig : public SpellConfig {
public:
    FERN_ASSET(ShieldSpellConfig, SpellConfig)
};

/// An area attack in front of the hero, usually freezing.
class FreezeSpellConfig : public SpellConfig {
public:
    engine::TemplateRef hitFxTemplate;
    engine::TemplateRef castFxTemplate;
    AttackConfig attack;
    FERN_ASSET(FreezeSpellConfig, SpellConfig, hitFxTemplate, castFxTemplate, attack)
    void Validate(engine::AssetValidation& validation) const override;
};

/// Heals every damaged dino-side unit near the hero.
class HealSpellConfig : public SpellConfig {
public:
    /// Fraction of the maximum health healed.
    float healRatio = 0.f;
    int effectRadius = 0;
    FERN_ASSET(HealSpellConfig, SpellConfig, healRatio, effectRadius)
    void Validate(engine::AssetValidation& validation) const override;
};

/// Speeds up the dinos near the hero (or all of them) for `duration` seconds, tinted.
class RageSpellConfig : public SpellConfig {
public:
    engine::TemplateRef hitFxTemplate;
    engine::TemplateRef castFxTemplate;
    float dinoSpeedMultiplier = 2.f;
    bool unlimitedRadius = false;
    int effectRadius = 0;
    engine::Color basicTintColor;
    FERN_ASSET(RageSpellConfig, SpellConfig, hitFxTemplate, castFxTemplate, dinoSpeedMultiplier, unlimitedRadius,
               effectRadius, basicTintColor)
    void Validate(engine::AssetValidation& validation) const override;
};

/// A special attack of the hero; which one is decided by the asset's name.
class HeroAttackSpellConfig : public SpellConfig {
public:
    float baseDamageMultiplier = 1.f;
    AttackConfig attack;
    FERN_ASSET(HeroAttackSpellConfig, SpellConfig, baseDamageMultiplier, attack)
    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
