#pragma once
#include "engine/assets/ResourceRef.h"

namespace fern {

class HeroController;
class ShieldFX;
class SpellConfig;
class DinoSummonSpellConfig;
class FreezeSpellConfig;
class HealSpellConfig;
class RageSpellConfig;

/// Carries out the spells the hero casts in play (summon, shield, freeze, heal, rage). The
/// hero's own special attacks (power hit, dash) stay with the hero: Cast leaves them alone.
class HeroSpellCaster {
public:
    /// `shield` may be null (no shield spell then); `healFxTemplate` is attached at the feet of
    /// every healed unit.
    HeroSpellCaster(HeroController& hero, ShieldFX* shield, engine::TemplateRef healFxTemplate);

    /// Plays the spell's cast sound and carries it out; then triggers "CastSpell" on the hero.
    /// Returns false, having only played the sound, for a hero attack spell, which the hero
    /// performs itself. Freeze, heal and rage need the hero's level driver and do nothing
    /// (apart from sound and trigger) without one.
    bool Cast(const SpellConfig& spell);

private:
    void Summon(const DinoSummonSpellConfig& spell);
    void Freeze(const FreezeSpellConfig& spell);
    void Heal(const HealSpellConfig& spell);
    void Rage(const RageSpellConfig& spell);

    HeroController& hero;
    ShieldFX* shield;
    engine::TemplateRef healFxTemplate;
};

} // namespace fern
