#pragma once
#include "engine/physics/Collider2D.h"

namespace fern::engine {

/// A rectangle of `size` (local units) centred at `offset`.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1.f, 1.f};
    FERN_COMPONENT(BoxCollider2D, Collider2D, size)

    Shape2D WorldShape() const override;
};

} // namespace fern::engine
