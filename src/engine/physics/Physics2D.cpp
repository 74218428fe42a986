#include "engine/physics/Physics2D.h"

#include <string>

#include "engine/core/Affine2.h"
#include "engine/core/GameError.h"
#include "engine/physics/PhysicsWorld.h"

namespace fern::engine {

namespace {

// The half edges are turned before Shape2D::Box sees them: size {4, 2} at angle 0 gives {2, 0} and
// {0, 1}.
Shape2D BoxShape(Vector2 center, Vector2 size, float angle) {
    Affine2 m = Affine2::TRS(center, angle, {1.f, 1.f});
    return Shape2D::Box(center, m.ApplyVector({size.x * 0.5f, 0.f}), m.ApplyVector({0.f, size.y * 0.5f}));
}

Collider2D* First(const std::vector<Collider2D*>& found) { return found.empty() ? nullptr : found.front(); }

} // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Instance().QueryPoint(point, found);
    return First(found);
}

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results) {
    // Entries already in `results` stay, so only the growth is counted.
    std::size_t before = results.size();
    PhysicsWorld::Instance().QueryPoint(point, results);
    return static_cast<int>(results.size() - before);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Instance().Query(BoxShape(center, size, angle), found);
    return First(found);
}

int Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results) {
    std::size_t before = results.size();
    PhysicsWorld::Instance().Query(BoxShape(center, size, angle), results);
    return static_cast<int>(results.size() - before);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius) {
    std::vector<Collider2D*> found;
    PhysicsWorld::Instance().Query(Shape2D::Capsule(center, center, radius), found);
    return First(found);
}

int Physics2D::OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results) {
    std::size_t before = results.size();
    PhysicsWorld::Instance().Query(Shape2D::Capsule(center, center, radius), results);
    return static_cast<int>(results.size() - before);
}

namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsWorld::kLayerCount)
        throw GameError("Physics2D: no layer " + std::to_string(layer) + " (layers are 0 to 31)");
}

} // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    PhysicsWorld::Instance().SetLayersIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    CheckLayer(a);
    CheckLayer(b);
    return PhysicsWorld::Instance().AreLayersIgnored(a, b);
}

} // namespace fern::engine
