#pragma once
#include <optional>

#include "config/UnitConfig.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class Transform;
}

namespace fern {

class GameController;

/// A launcher of projectiles: on a ranged unit, or the sky launcher of the player's shots.
class ShootingController : public engine::Component {
public:
    /// The projectile object.
    engine::TemplateRef projectileTemplate;
    /// Optional marker shown at the target for 2 seconds.
    engine::TemplateRef crosshairTemplate;
    /// The launch point; the launcher's own position when not set.
    engine::Transform* shotOrigin = nullptr;

    FERN_COMPONENT(ShootingController, engine::Component, projectileTemplate, crosshairTemplate, shotOrigin)

    /// Launches one projectile (or a cluster) towards the target. Nothing without a projectile
    /// template; a template that does not resolve flies as the default projectile. Each
    /// projectile gets the attack, the driver and the floor height override. The attack is
    /// copied: the caller's config may be gone before the last one flies.
    void FireAt(GameController& gameController, engine::Vector2 targetPosition, const AttackConfig& attackConfig,
                std::optional<float> floorHeightOverride = std::nullopt);

    /// The launch point now.
    engine::Vector3 LaunchPoint() const;

private:
    /// The template is taken when the shot is fired: a shared launcher may be given another
    /// shot's template before the last projectile of this cluster flies.
    engine::Task ShotRoutine(GameController* gameController, engine::TemplateRef projectile, engine::Vector2 targetPosition,
                             AttackConfig attack, std::optional<float> floorHeight);
    engine::Task DestroyLater(engine::GameObject* object, float seconds);
};

} // namespace fern
