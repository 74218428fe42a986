#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Transform;
}

namespace fern {

/// On the hero's shield object when it is not a child of the hero: keeps it on the hero's
/// position every frame (after the hero has moved).
class Hero_ShieldPosController : public engine::Component {
public:
    /// The hero's transform to follow.
    engine::Transform* hero = nullptr;

    FERN_COMPONENT(Hero_ShieldPosController, engine::Component, hero)

    void LateUpdate() override;
};

} // namespace fern
