#include "battle/ShootingController.h"

#include "common/utils/TollekTaskExtensions.h"
#include "battle/BattleTemplates.h"
#include "battle/GameController.h"
#include "battle/projectiles/ProjectileController.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace fern {

FERN_COMPONENT_IMPL(ShootingController)

engine::Vector3 ShootingController::LaunchPoint() const {
    return shotOrigin ? shotOrigin->position() : transform().position();
}

void ShootingController::FireAt(GameController& gameController, engine::Vector2 targetPosition, const AttackConfig& attackConfig,
                                std::optional<float> floorHeightOverride) {
    if (projectileTemplate.IsEmpty()) return;
    StartRoutine(ShotRoutine(&gameController, projectileTemplate, targetPosition, attackConfig, floorHeightOverride));
    if (engine::GameObject* crosshair = BattleTemplates::Instantiate(gameObject().scene(), crosshairTemplate,
                                                                     engine::Vector3(targetPosition))) {
        if (auto* animator = crosshair->GetComponent<engine::Animator>()) animator->SetTrigger("Show");
        StartRoutine(DestroyLater(crosshair, 2.f));
    }
}

engine::Task ShootingController::ShotRoutine(GameController* gameController, engine::TemplateRef projectileRef,
                                             engine::Vector2 target, AttackConfig attack, std::optional<float> floorHeight) {
    // The driver is the scene's; it may be gone by the later projectiles of a cluster.
    engine::Handle<GameController> driver(gameController);
    int count = attack.isClusterShot ? attack.clusterProjectileCount : 1;
    engine::Vector3 start = LaunchPoint();
    start.z = 0.f;
    engine::Vector2 offset = attack.clusterProjectileOffset;
    for (int i = 0; i < count; ++i) {
        engine::Vector2 aim = target;
        if (attack.isClusterShot)
            aim += engine::Random::InsideUnitCircle() * static_cast<float>(attack.clusterRandomSpray);
        const engine::Template* recipe = ProjectileTemplates::ForProjectile(projectileRef);
        if (!recipe) co_return;
        engine::GameObject& projectile = gameObject().scene().Instantiate(*recipe);
        projectile.transform().SetPosition(start);
        if (auto* controller = projectile.GetComponent<ProjectileController>())
            controller->Launch(driver.Get(), aim, attack, floorHeight);
        else
            engine::Log::Warning("projectile " + projectile.name + " has no ProjectileController");
        start += engine::Vector3(offset);
        target.x += offset.x;
        if (i + 1 < count) {
            float pause = static_cast<float>(attack.clusterRandomSpray) / 10000.f;
            if (pause > 0.f)
                co_await TollekTaskExtensions::SecondsScaled(pause);
            else
                co_await engine::NextFrame();
        }
    }
}

engine::Task ShootingController::DestroyLater(engine::GameObject* object, float seconds) {
    // The crosshair may be destroyed by something else during the wait; the handle then gives null
    // and nothing is destroyed twice.
    engine::Handle<engine::GameObject> handle(object);
    co_await TollekTaskExtensions::SecondsScaled(seconds);
    if (engine::GameObject* alive = handle.Get()) engine::Object::Destroy(alive);
}

} // namespace fern
