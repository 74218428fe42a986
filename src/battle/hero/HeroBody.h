#pragma once
// The hero's body when it is built in code (no template file, or a test world): the drawn
// parts its state machine animates, the shield bubble and the sling. The template file
// assets/templates/units/hero/hero.json describes the same body for the game.
namespace fern::engine {
class GameObject;
}

namespace fern {

struct HeroBody {
    /// The state machine every hero body plays.
    static constexpr const char* kAnimatorPath = "hero/hero.json";
    /// What the sling throws.
    static constexpr const char* kSlingProjectile = "projectiles/hero-stone.json";

    /// Adds the children "Shadow", "LegBack", "LegFront", "Body", "Body/Head", "Body/Arm" and
    /// "Body/Arm/Weapon" with the hero's sprites, the inactive "Shield" (ShieldFX) and the
    /// "Sling" (ShootingController) below `root`, and tags the root "Hero". Call before the
    /// root gets its Animator, which binds the parts when it is created.
    static void BuildParts(engine::GameObject& root);
};

} // namespace fern
