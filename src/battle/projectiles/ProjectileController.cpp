#include "battle/projectiles/ProjectileController.h"

#include <cmath>
#include <vector>

#include "services/audio/SoundPlayback.h"
#include "battle/BattleTemplates.h"
#include "battle/GameController.h"
#include "battle/IngameEvents.h"
#include "battle/ObjectTags.h"
#include "battle/PhysicsLayers.h"
#include "battle/UnitController.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace fern {

FERN_ABSTRACT_COMPONENT_IMPL(ProjectileController)

void ProjectileController::Launch(GameController* driver, engine::Vector2 target, const AttackConfig& attack,
                                  std::optional<float> floorHeightOverride) {
    gameController = driver;
    targetPosition = target;
    attackConfig = attack;
    hasAttack = true;
    if (floorHeightOverride) floorHeight = *floorHeightOverride;
}

float ProjectileController::Speed() const {
    return hasAttack ? static_cast<float>(attackConfig.projectileSpeed) : 5.f;
}

UnitController* ProjectileController::PendingTarget() const {
    if (!impactTimer.HasStarted()) return nullptr;
    return static_cast<UnitController*>(impactTimer.GetValue()->Get());
}

void ProjectileController::Start() {
    engine::Vector3 position = transform().position();
    startPosition = {position.x, position.y};
    SoundPlayback::Play(attackConfig.releaseSound, position);
    StartMovement();
    // Its own side's units and other shots are nothing to it (see OnTriggerEnter2D).
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->layer = PhysicsLayers::ShotsOf(shootersFaction);
}

void ProjectileController::Update() {
    // The timer runs before the movement, so a hit that falls due in this frame bursts the
    // projectile and the block below halts it without another Move.
    impactTimer.Update([this](engine::Handle<engine::Component> pending, bool done) {
        auto* unit = static_cast<UnitController*>(pending.Get());
        if (!unit || !unit->IsAlive()) {
            // Forgotten: the next living enemy it touches may take its place.
            if (!done) impactTimer.Stop();
            return;
        }
        if (done) DamageTarget(*unit);
    });

    if (hasAlreadySplashed) {
        Stop();
        if (fadeoutTimer.UpdateScaled()) engine::Object::Destroy(gameObject());
        return;
    }

    Move();
    engine::Vector3 position = transform().position();
    // Distances are compared without sign, so this works in both directions: launched from x 100
    // toward 400, the projectile is past at 401. The floor check below then bursts a flight that
    // touched no floor collider.
    bool isPastTarget = std::abs(position.x - startPosition.x) > std::abs(targetPosition.x - startPosition.x);
    if (isPastTarget && position.y < floorHeight) Splash(nullptr);
}

// A skipped unit does not become the pending target, and the projectile flies on. A unit without a
// config is skipped first, since the flying check below reads through that pointer.
bool ProjectileController::IsSkipped(const UnitController& unit) const {
    if (!unit.unitConfig) return true;
    const AttackConfig& attack = attackConfig;
    if (attack.doesIgnoreStructures && unit.IsStructure()) return true;
    if (attack.isAntiAirOnly && !unit.unitConfig->movement.isFlying) return true;
    if (!attack.isAntiStealth && unit.IsStealthed()) return true;
    return false;
}

void ProjectileController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hasAlreadySplashed) return;
    if (UnitController* unit = other.gameObject().GetComponentInParent<UnitController>()) {
        if (IsSkipped(*unit)) return;
        // An attack that is both area and grenade-like takes no pending target; it bursts at the
        // floor instead.
        bool isAreaGrenade = attackConfig.isAreaDamage && attackConfig.isGrenadeLike;
        if (!isAreaGrenade && unit->IsAlive() && unit->GetFaction() != shootersFaction) {
            UnitController* pending = PendingTarget();
            // The first living target keeps its place: another enemy touched during the delay does
            // not restart the timer.
            if (!pending || !pending->IsAlive()) impactTimer.Start(engine::Handle<engine::Component>(unit));
        }
    }
    if (other.gameObject().tag == ObjectTags::Floor) {
        // Read before the timer is stopped, because PendingTarget depends on its state. The floor
        // cuts the delay short, so a living pending target is hit at once.
        UnitController* pending = PendingTarget();
        impactTimer.Stop();
        if (pending && pending->IsAlive())
            DamageTarget(*pending);
        else
            Splash(nullptr);
    }
}

void ProjectileController::DamageTarget(UnitController& target) {
    if (attackConfig.isAreaDamage) {
        Splash(nullptr);  // the area does the damage
        return;
    }
    target.ReceiveAttack(attackConfig, nullptr);
    Splash(&target);
}

void ProjectileController::Stop() {
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->velocity = {};
        body->gravityScale = 0.f;
    }
}

void ProjectileController::Splash(UnitController* target) {
    if (hasAlreadySplashed) return;
    hasAlreadySplashed = true;
    fadeoutTimer.Start(fadeoutDuration);
    if (deactivateSpritesOnSplash)
        for (engine::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->SetEnabled(false);

    if (attackConfig.shakeStrength > 0) IngameEvents::ShakeCamera(attackConfig.shakeStrength >= 2);

    engine::Vector3 position = transform().position();
    if (attackConfig.isAreaDamage && gameController)
        gameController->DealAreaDamage(shootersFaction, {position.x, position.y}, attackConfig, nullptr);

    const engine::TemplateRef& effect = (!target && !missTemplate.IsEmpty()) ? missTemplate : splashTemplate;
    engine::Vector3 effectPoint = position;
    if (auto* collider = GetComponent<engine::Collider2D>())
        effectPoint = transform().TransformPoint(engine::Vector3(collider->offset));
    if (target)
        target->AttachFx(effect, effectPoint, attachToTarget, attachToTarget);
    else
        BattleTemplates::Instantiate(gameObject().scene(), effect, effectPoint);

    const AudioConfig* sound = &attackConfig.hitSound;
    if (target && target->unitConfig && target->unitConfig->beingHitSoundOverride.soundType != SoundType::Muted)
        sound = &target->unitConfig->beingHitSoundOverride;
    SoundPlayback::Play(*sound, position);
    // What is left fades where it landed, often in a crowd: touching nobody any more, it costs
    // the physics nothing while it fades (it hears no contact after its splash anyway).
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

} // namespace fern
