#pragma once
#include "engine/physics/Collider2D.h"

namespace fern::engine {

/// A capsule fitting a box of `size` (local units) centred at `offset`: with Vertical, a
/// rectangle of width size.x with half circles of diameter size.x at its top and bottom (a
/// circle when size.y <= size.x); Horizontal is the same turned on its side.
class CapsuleCollider2D final : public Collider2D {
public:
    FERN_NESTED_ENUM(Direction, Vertical, Horizontal)

    Vector2 size{0.5f, 1.f};
    Direction direction = Direction::Vertical;
    FERN_COMPONENT(CapsuleCollider2D, Collider2D, size, direction)

    Shape2D WorldShape() const override;
};

} // namespace fern::engine
