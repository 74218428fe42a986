// The world matrix is kept between changes: every change on the way to the root (the object's
// own values, a parent's, a new parent) must show in the next LocalToWorld.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace fern::engine {
namespace {

Vector2 Origin(const Transform& t) { return t.LocalToWorld().Apply({0.f, 0.f}); }

TEST(TransformWorldCacheTest, EveryChangeUpTheChainShowsInTheNextWorldMatrix) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject& grandparent = scene.CreateGameObject("Grandparent");
    GameObject& parent = scene.CreateGameObject("Parent", &grandparent.transform());
    GameObject& other = scene.CreateGameObject("Other");
    GameObject& child = scene.CreateGameObject("Child", &parent.transform());
    Transform& c = child.transform();
    c.SetLocalPosition({1, 0, 0});
    other.transform().SetLocalPosition({100, 0, 0});

    struct Step {
        const char* what;
        std::function<void()> change;
        Vector2 expected;
    };
    const Step steps[] = {
        {"as built", [] {}, {1, 0}},
        {"own position", [&] { c.SetLocalPosition({2, 0, 0}); }, {2, 0}},
        {"parent moved", [&] { parent.transform().SetLocalPosition({10, 0, 0}); }, {12, 0}},
        {"grandparent scaled", [&] { grandparent.transform().SetLocalScale({2, 2, 1}); }, {24, 0}},
        {"grandparent turned", [&] { grandparent.transform().SetLocalRotation(90); }, {0, 24}},
        {"world position set", [&] { c.SetPosition({5, 5, 0}); }, {5, 5}},
        {"new parent, world kept", [&] { c.SetParent(&other.transform(), true); }, {5, 5}},
        {"new parent moved", [&] { other.transform().SetLocalPosition({200, 0, 0}); }, {105, 5}},
        {"old parent moved: no effect", [&] { parent.transform().SetLocalPosition({-50, 0, 0}); }, {105, 5}},
        {"back to the root, local kept", [&] { c.SetParent(nullptr, false); }, {-95, 5}},
    };
    for (const Step& step : steps) {
        Origin(c);  // fill the cache before the change
        step.change();
        Vector2 origin = Origin(c);
        EXPECT_NEAR(origin.x, step.expected.x, 1e-3f) << step.what;
        EXPECT_NEAR(origin.y, step.expected.y, 1e-3f) << step.what;
        // Asking again without a change gives the same.
        EXPECT_EQ(Origin(c).x, origin.x) << step.what;
    }
}

} // namespace
} // namespace fern::engine
