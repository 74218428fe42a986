/*
 * Turns a projectile template reference into a template to build from, backed by a straight shot
 * made in code, so a path that leads nowhere still yields something that flies; an empty reference
 * yields nullptr, which callers have to handle.
 */
#include "battle/projectiles/ProjectileTemplates.h"

#include <memory>
#include <set>
#include <string>

#include "battle/BattleTemplates.h"
#include "battle/projectiles/ProjectileKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fern {

const engine::Template& ProjectileTemplates::DefaultProjectile() {
    static const std::unique_ptr<engine::Template> projectile = [] {
        auto recipe = std::make_unique<engine::Template>();
        recipe->name = "Default Projectile";
        recipe->build = [](engine::GameObject& root) {
            auto& box = root.AddComponent<engine::BoxCollider2D>();
            box.isTrigger = true;
            box.size = {40.f, 40.f};
            EnsureProjectileBody(root, false);
            auto& shot = root.AddComponent<ShotProjectileController>();
            shot.impactTimer.duration = 0.f;
            shot.fadeoutDuration = 0.5f;
        };
        return recipe;
    }();
    return *projectile;
}

const engine::Template* ProjectileTemplates::ForProjectile(const engine::TemplateRef& ref) {
    if (ref.IsEmpty()) return nullptr;
    if (const engine::Template* recipe = BattleTemplates::Resolve(ref)) return recipe;
    // The set outlives the call and insert reports true only for a new path, so ten shots with the
    // same unresolved path log one warning, and each still gets the default.
    static std::set<std::string> warned;
    if (warned.insert(ref.path).second)
        engine::Log::Warning("projectile template " + ref.path +
                             " is not available; the shot flies with the default projectile");
    return &DefaultProjectile();
}

} // namespace fern
