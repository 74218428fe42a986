/*
 * Builds boxes and capsules together with their bounding boxes, and tests them for containment and
 * overlap. Overlap rejects by bounding box first, then picks the exact test by kind: separating
 * axes for two boxes, segment distance for two capsules, both containment and edge distance for a
 * mixed pair. Distances stay squared, so they are compared with squared radii.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

namespace fern::engine {

namespace {

float Dot(Vector2 p, Vector2 q) { return p.x * q.x + p.y * q.y; }
Vector2 Perp(Vector2 p) { return {-p.y, p.x}; }

float PointSegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len = Dot(ab, ab);
    // The clamp keeps the nearest point on the segment, and a segment of no length uses t = 0
    // instead of dividing by zero. With a = (0, 0), b = (4, 0), p = (6, 1), t is 24 / 16, clamped
    // to 1, and the result is 5.
    float t = len > 0.f ? std::clamp(Dot(p - a, ab) / len, 0.f, 1.f) : 0.f;
    Vector2 d = p - (a + ab * t);
    return Dot(d, d);
}

bool SegmentsCross(Vector2 p1, Vector2 q1, Vector2 p2, Vector2 q2) {
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    float d1 = cross(p2, q2, p1), d2 = cross(p2, q2, q1), d3 = cross(p1, q1, p2), d4 = cross(p1, q1, q2);
    // Only a proper crossing counts: a touching end or collinear segments give a zero here and are
    // left to the caller's end-point distances.
    return ((d1 > 0.f && d2 < 0.f) || (d1 < 0.f && d2 > 0.f)) && ((d3 > 0.f && d4 < 0.f) || (d3 < 0.f && d4 > 0.f));
}

/// Squared distance between segments p1-q1 and p2-q2 (0 when they cross or touch).
float SegmentSegmentDistanceSq(Vector2 p1, Vector2 q1, Vector2 p2, Vector2 q2) {
    if (SegmentsCross(p1, q1, p2, q2)) return 0.f;
    return std::min({PointSegmentDistanceSq(p1, p2, q2), PointSegmentDistanceSq(q1, p2, q2),
                     PointSegmentDistanceSq(p2, p1, q1), PointSegmentDistanceSq(q2, p1, q1)});
}

/// Separating-axis test of two parallelograms.
bool BoxesOverlap(const Shape2D& s, const Shape2D& t) {
    const Vector2 axes[4] = {Perp(s.u), Perp(s.v), Perp(t.u), Perp(t.v)};
    Vector2 d = t.center - s.center;
    for (Vector2 n : axes) {
        if (n.x == 0.f && n.y == 0.f) continue;
        // n is not normalised: both sides of the comparison below scale with its length.
        float rs = std::fabs(Dot(s.u, n)) + std::fabs(Dot(s.v, n));
        float rt = std::fabs(Dot(t.u, n)) + std::fabs(Dot(t.v, n));
        if (std::fabs(Dot(d, n)) > rs + rt) return false;
    }
    return true;
}

bool BoxCapsuleOverlap(const Shape2D& box, const Shape2D& capsule) {
    // Needed for a capsule wholly inside the box, which may be too far from every edge for the
    // loop below to find.
    if (box.Contains(capsule.a) || box.Contains(capsule.b)) return true;
    const Vector2 corners[4] = {box.center + box.u + box.v, box.center - box.u + box.v, box.center - box.u - box.v,
                                box.center + box.u - box.v};
    float r2 = capsule.radius * capsule.radius;
    for (int i = 0; i < 4; ++i)
        if (SegmentSegmentDistanceSq(corners[i], corners[(i + 1) % 4], capsule.a, capsule.b) <= r2) return true;
    return false;
}

} // namespace

Shape2D Shape2D::Box(Vector2 center, Vector2 halfU, Vector2 halfV) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    s.u = halfU;
    s.v = halfV;
    // Half edges {2, 1} and {-1, 2} reach 3 from the centre in both x and y.
    Vector2 extent{std::fabs(halfU.x) + std::fabs(halfV.x), std::fabs(halfU.y) + std::fabs(halfV.y)};
    s.min = center - extent;
    s.max = center + extent;
    return s;
}

Shape2D Shape2D::Capsule(Vector2 a, Vector2 b, float radius) {
    Shape2D s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    // Keeps min <= max when the radius comes in negative.
    s.radius = std::fabs(radius);
    s.center = (a + b) * 0.5f;
    s.min = {std::min(a.x, b.x) - s.radius, std::min(a.y, b.y) - s.radius};
    s.max = {std::max(a.x, b.x) + s.radius, std::max(a.y, b.y) + s.radius};
    return s;
}

bool Shape2D::Contains(Vector2 p) const {
    if (kind == Kind::Capsule) return PointSegmentDistanceSq(p, a, b) <= radius * radius;
    // p - centre = alpha u + beta v; inside when both lie in [-1, 1].
    float det = u.x * v.y - u.y * v.x;
    Vector2 d = p - center;
    if (det == 0.f) {
        // A box of no area is a segment (or a point).
        return PointSegmentDistanceSq(p, center - u - v, center + u + v) == 0.f ||
               PointSegmentDistanceSq(p, center - u + v, center + u - v) == 0.f;
    }
    // Cramer's rule. With u = {2, 0}, v = {0, 1} and d = {1, 1}, det is 2, alpha 0.5 and beta 1:
    // on the edge, so inside.
    float alpha = (d.x * v.y - d.y * v.x) / det;
    float beta = (u.x * d.y - u.y * d.x) / det;
    return std::fabs(alpha) <= 1.f && std::fabs(beta) <= 1.f;
}

bool Shape2D::Overlap(const Shape2D& s, const Shape2D& t) {
    if (s.max.x < t.min.x || t.max.x < s.min.x || s.max.y < t.min.y || t.max.y < s.min.y) return false;
    if (s.kind == Kind::Box && t.kind == Kind::Box) return BoxesOverlap(s, t);
    if (s.kind == Kind::Capsule && t.kind == Kind::Capsule) {
        float r = s.radius + t.radius;
        return SegmentSegmentDistanceSq(s.a, s.b, t.a, t.b) <= r * r;
    }
    return s.kind == Kind::Box ? BoxCapsuleOverlap(s, t) : BoxCapsuleOverlap(t, s);
}

} // namespace fern::engine
