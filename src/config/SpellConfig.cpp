/*
 * Resolves spell texts and checks the values of the spell kinds. Shared fields are checked in
 * SpellConfig; a kind with fields of its own to check overrides Validate and calls the base first,
 * so a new override must do the same or lose the shared checks. Kinds without an override, such as
 * ShieldSpellConfig, get the shared checks alone.
 */
#include "config/SpellConfig.h"

#include "config/DinoUnitConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(SpellConfig)
FERN_ASSET_IMPL(DinoSummonSpellConfig)
FERN_ASSET_IMPL(ShieldSpellConfig)
FERN_ASSET_IMPL(FreezeSpellConfig)
FERN_ASSET_IMPL(HealSpellConfig)
FERN_ASSET_IMPL(RageSpellConfig)
FERN_ASSET_IMPL(HeroAttackSpellConfig)

std::string SpellConfig::SpellName() const { return LocalizedStringLookup::WithFallback(spellNameLocalized, spellName); }

std::string SpellConfig::SpellDescription() const {
    return LocalizedStringLookup::WithFallback(spellDescriptionLocalized, spellDescription);
}

void SpellConfig::Validate(engine::AssetValidation& validation) const {
    // With less than one charge, a booster would add nothing to the level's inventory.
    if (spellsPerBooster < 1) validation.Error("spellsPerBooster", "must be at least 1");
    if (duration < 0.f) validation.Error("duration", "must not be negative");
    castSound.Validate(validation, "castSound");
}

void DinoSummonSpellConfig::Validate(engine::AssetValidation& validation) const {
    SpellConfig::Validate(validation);
    if (!dinoToSummon) validation.Error("dinoToSummon", "required");
}

void FreezeSpellConfig::Validate(engine::AssetValidation& validation) const {
    SpellConfig::Validate(validation);
    attack.Validate(validation, "attack");
}

void HealSpellConfig::Validate(engine::AssetValidation& validation) const {
    SpellConfig::Validate(validation);
    if (healRatio < 0.f) validation.Error("healRatio", "must not be negative");
    if (effectRadius < 0) validation.Error("effectRadius", "must not be negative");
}

void RageSpellConfig::Validate(engine::AssetValidation& validation) const {
    SpellConfig::Validate(validation);
    // A factor between 0 and 1 passes although it slows: 0.5 halves the speed.
    if (dinoSpeedMultiplier <= 0.f) validation.Error("dinoSpeedMultiplier", "must be above 0");
    // Checked even when unlimitedRadius is set; a radius of 0 is accepted.
    if (effectRadius < 0) validation.Error("effectRadius", "must not be negative");
}

void HeroAttackSpellConfig::Validate(engine::AssetValidation& validation) const {
    SpellConfig::Validate(validation);
    attack.Validate(validation, "attack");
}

} // namespace fern
