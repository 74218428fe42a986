#pragma once
// Templates of the battle: units, effects, pickups and projectiles are object templates named by
// TemplateRef in the configs. A unit whose template does not resolve (content not authored yet,
// or a test world built in code) is built from a default template made in code for its kind, so
// that every config can take part in a battle.
#include <string>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Vector.h"

namespace fern::engine {
class GameObject;
class Scene;
class TemplateLibrary;
class Transform;
struct Template;
} // namespace fern::engine

namespace fern {

class UnitConfig;

struct BattleTemplates {
    /// The library that asset templates come from (the app's; not owned, must outlive its
    /// use). Without one only templates registered in code resolve.
    static void UseLibrary(engine::TemplateLibrary* library);

    /// The template a reference names, or nullptr when it is empty or does not resolve: a
    /// template registered in code first, else the library's.
    static const engine::Template* Resolve(const engine::TemplateRef& ref);

    /// The template that spawns this unit: its config's template when it resolves, else the
    /// default for its kind (stable address, made once per kind). A reference that does not
    /// resolve is reported once as a warning.
    static const engine::Template& ForUnit(const UnitConfig& config);

    /// The template of a building used as a dino's cage: its config's template when it
    /// resolves, else the code-built cage (a CageController with three dino locators).
    static const engine::Template& ForCage(const UnitConfig& config);

    /// The code-built default of a unit kind: a box collider (trigger) 100 wide and 100 high
    /// standing on the object's position, the relay of animation events, and the unit component
    /// of the kind (GateController for buildings, HeroController for the hero, UnitController
    /// for everyone else). Walking units (not buildings, not the hero) also get the default
    /// walker state machine "units/walker.json" so that they advance, wait, attack and die;
    /// healer configs get a HealerUnitController with "units/healer.json"; the hero gets its
    /// drawn parts, shield and sling (HeroBody) and the hero state machine "hero/hero.json".
    static const engine::Template& DefaultUnitTemplate(const UnitConfig& config);

    /// Makes a template built in code answer for a reference (tests, generated content). A later
    /// registration under the same path replaces the earlier one.
    static void Register(const engine::TemplateRef& ref, engine::Template recipe);
    /// Forgets every template registered in code.
    static void ClearRegistered();

    /// Instantiates the referenced template at `position` in `scene` (under `parent` when
    /// given). nullptr when the reference does not resolve; missing effects are tolerated.
    static engine::GameObject* Instantiate(engine::Scene& scene, const engine::TemplateRef& ref,
                                           engine::Vector3 position, engine::Transform* parent = nullptr);
};

} // namespace fern
