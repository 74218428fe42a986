#pragma once
#include <vector>

#include "battle/UnitController.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Handle.h"

namespace fern::engine {
class GameObject;
class Transform;
} // namespace fern::engine

namespace fern {

/// A Neander gate the dinos must break. It shows its damage states, turns into rubble when it
/// falls and announces the fall: the final gate with FinalGateDestroyedEvent, the others with
/// GateDestroyedEvent, both followed by BuildingDestroyedEvent for the drops.
class GateController : public UnitController {
public:
    /// Instantiated at explosionLocator when the gate falls.
    engine::TemplateRef explosionTemplate;
    /// Where the explosion is placed; the gate's own position when not set.
    engine::Transform* explosionLocator = nullptr;
    /// Shown (and its particles played) when the damage state changes.
    engine::GameObject* damageStateFx = nullptr;
    /// Parts shown while the gate stands.
    std::vector<engine::GameObject*> inOrder;
    /// Parts shown once it has fallen (rubble).
    std::vector<engine::GameObject*> destroyed;
    int gateIndex = 0;
    bool isFinalGate = false;

    FERN_COMPONENT(GateController, UnitController, explosionTemplate, explosionLocator, damageStateFx, inOrder,
                   destroyed)

    /// Called by the level driver after spawning: stores both, shows the standing parts.
    void InitializeGate(int gateIndex, bool isFinalGate);
    /// 0 when destroyed, 1 at half health or below, else 2.
    int HealthState(int hitPoints) const;

    void ReceiveDamage(int damage, int extraDamage) override;
    void Die() override;
};

} // namespace fern
