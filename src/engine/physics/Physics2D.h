#pragma once
#include <vector>

#include "engine/core/Vector.h"

namespace fern::engine {

class Collider2D;

/// Queries over the colliders that take part in the simulation now (active, enabled, on a
/// simulated body or none), triggers included; shapes are taken from the transforms at the
/// time of the call. Results come in collider-id order; the single-result forms return the
/// first of them or nullptr.
class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point);
    static int OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results);
    /// A box of `size` centred at `center`, turned by `angle` degrees counter-clockwise.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle = 0.f);
    static int OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results);
    static Collider2D* OverlapCircle(Vector2 center, float radius);
    static int OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results);

    /// Whether colliders of layer `a` and of layer `b` (0 to 31) never touch (the same both
    /// ways round); every pair of layers touches until told otherwise. A pair that touches
    /// when its layers are set apart ends at the next step. Throws GameError for a layer out
    /// of range. Overlap queries are not filtered.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

} // namespace fern::engine
