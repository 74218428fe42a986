#include "battle/effects/HeroSpellCaster.h"

#include <utility>

#include "common/utils/TollekIntExtensions.h"
#include "services/audio/SoundPlayback.h"
#include "battle/BattleTemplates.h"
#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle/IngameEvents.h"
#include "battle/effects/ShieldFX.h"
#include "config/DinoUnitConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace fern {

namespace {

constexpr float kHealTintIntensity = 0.5f;

// Lifts a 2D point into the scene at z = 0.
engine::Vector3 At(engine::Vector2 point) { return {point.x, point.y, 0.f}; }

} // namespace

HeroSpellCaster::HeroSpellCaster(HeroController& caster, ShieldFX* shieldFx, engine::TemplateRef healFx)
    : hero(caster), shield(shieldFx), healFxTemplate(std::move(healFx)) {}

bool HeroSpellCaster::Cast(const SpellConfig& spell) {
    // Played before the type is looked at, so hero attack spells are heard too.
    SoundPlayback::Play(spell.castSound);
    // Returns before the "CastSpell" trigger, since the hero performs these attacks itself.
    if (dynamic_cast<const HeroAttackSpellConfig*>(&spell)) return false;
    if (auto* summon = dynamic_cast<const DinoSummonSpellConfig*>(&spell)) {
        Summon(*summon);
    } else if (auto* shieldSpell = dynamic_cast<const ShieldSpellConfig*>(&spell)) {
        if (shield)
            shield->ActivateShield(shieldSpell->duration);
        else
            engine::Log::Warning("Shield spell cast without a shield object");
    } else if (auto* freeze = dynamic_cast<const FreezeSpellConfig*>(&spell)) {
        Freeze(*freeze);
    } else if (auto* heal = dynamic_cast<const HealSpellConfig*>(&spell)) {
        Heal(*heal);
    } else if (auto* rage = dynamic_cast<const RageSpellConfig*>(&spell)) {
        Rage(*rage);
    }
    // Reached by every other spell, including one that found no shield or driver and one whose
    // type matches no branch.
    hero.SetAnimationTrigger("CastSpell");
    return true;
}

void HeroSpellCaster::Summon(const DinoSummonSpellConfig& spell) {
    // The level driver pays for and spawns it like a bought dino.
    IngameEvents::SpawnDino(spell.dinoToSummon);
}

void HeroSpellCaster::Freeze(const FreezeSpellConfig& spell) {
    GameController* driver = hero.Driver();
    if (!driver) return;
    // Strength 0 gives no shake, 1 passes false and 2 or more passes true.
    if (spell.attack.shakeStrength > 0) IngameEvents::ShakeCamera(spell.attack.shakeStrength >= 2);
    engine::Vector3 heroPosition = hero.transform().position();
    // The area is centred `range` ahead of the hero along positive x, not on the hero: at x = 3
    // with range 4 the centre is x = 7.
    engine::Vector2 center{heroPosition.x + static_cast<float>(spell.attack.range), heroPosition.y};
    engine::Scene& scene = hero.gameObject().scene();
    // The hit effect appears only on the units the damage call returns.
    for (UnitController* unit : driver->DealAreaDamage(Faction::Dinos, center, spell.attack, nullptr))
        BattleTemplates::Instantiate(scene, spell.hitFxTemplate, At(unit->Center()));
    // Shown once at the hero, even when no unit was hit.
    BattleTemplates::Instantiate(scene, spell.castFxTemplate, heroPosition);
}

void HeroSpellCaster::Heal(const HealSpellConfig& spell) {
    GameController* driver = hero.Driver();
    if (!driver) return;
    engine::Vector2 center = hero.transform().position().xy();
    for (UnitController* unit :
         driver->FindAllUnitsInArea(Faction::Dinos, center, static_cast<float>(spell.effectRadius))) {
        // Undamaged units get neither health nor the heal effects.
        if (!unit->HasDamage()) continue;
        // The amount is a share of maximum health, not of the health lost: 200 at a ratio of 0.25
        // heals 50.
        unit->HealDamage(TollekIntExtensions::Scale(unit->unitConfig->health.maxHealth, spell.healRatio));
        unit->AttachFx(healFxTemplate, At(unit->Feet()), true, true);
        unit->HealFx(kHealTintIntensity);
    }
}

void HeroSpellCaster::Rage(const RageSpellConfig& spell) {
    GameController* driver = hero.Driver();
    if (!driver) return;
    // With unlimitedRadius set, effectRadius and the hero's position play no part in the choice.
    std::vector<UnitController*> units =
        spell.unlimitedRadius ? driver->GetAllUnitsByFaction(Faction::Dinos)
                              : driver->FindAllUnitsInArea(Faction::Dinos, hero.transform().position().xy(),
                                                           static_cast<float>(spell.effectRadius));
    engine::Scene& scene = hero.gameObject().scene();
    for (UnitController* unit : units) {
        // The hero and structures come back from the same faction queries but are not raged, and
        // get no hit effect either.
        if (unit->IsHero() || unit->IsStructure()) continue;
        unit->RageFx(spell);
        BattleTemplates::Instantiate(scene, spell.hitFxTemplate, At(unit->Center()));
    }
    BattleTemplates::Instantiate(scene, spell.castFxTemplate, hero.transform().position());
}

} // namespace fern
