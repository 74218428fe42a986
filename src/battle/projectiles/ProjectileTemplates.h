#pragma once
// The body a projectile plays with when its template does not resolve (content not authored
// yet, or a world built in code), so that every shot and ranged attack can fly.
#include "engine/assets/ResourceRef.h"

namespace fern::engine {
struct Template;
}

namespace fern {

struct ProjectileTemplates {
    /// A straight shot (ShotProjectileController) with a trigger box of 40 x 40, a kinematic
    /// body, no impact delay and a fade-out of half a second. Made once; stable address.
    static const engine::Template& DefaultProjectile();

    /// The template the reference names, else the default projectile (a reference that does
    /// not resolve is reported once as a warning). nullptr for an empty reference.
    static const engine::Template* ForProjectile(const engine::TemplateRef& ref);
};

} // namespace fern
