#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace fern::engine {

/// Moves its object in the physics step (frame step 2, before trigger contacts are found):
/// a Dynamic body falls with the system's gravity × gravityScale and moves by its velocity; a
/// Kinematic body only moves by its velocity; a Static body does not move. The colliders of
/// the object and its children move with it and ignore each other.
class Rigidbody2D final : public Component {
public:
    FERN_NESTED_ENUM(BodyType, Dynamic, Kinematic, Static)

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.f;
    /// World units per second.
    Vector2 velocity;
    /// False takes the body and its colliders out of the simulation (no movement, no contacts).
    bool simulated = true;
    FERN_COMPONENT(Rigidbody2D, Component, bodyType, gravityScale, velocity, simulated)

    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    /// The world position of the body's object (x, y).
    Vector2 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int worldSlot = -1;
};

} // namespace fern::engine
