/*
 * Checks transform maths and hierarchy rules on a small scene where a child hangs under a moved,
 * turned and unevenly scaled parent. The tests read world values through that chain, set world
 * values and check the local ones worked out from them, and move the child between parents and
 * scenes. The parent's uneven scale makes a wrong order of scaling and turning show up in the
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine {
namespace {

// Compares within 1e-4 per axis, since values that pass through a rotation pick up float rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are built in the order declared: the engine, then the scene, then the parent the
    // child is attached to.
    Scene& scene = engine.Scenes().CreateScene("Test");
    // parent at (10, 0, 1), rotated 90 degrees, scaled 2 x 3; child at local (1, 0, 0.5)
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = scene.CreateGameObject("Child", &parent.transform());

    void SetUp() override {
        parent.transform().SetLocalPosition({10, 0, 1});
        parent.transform().SetLocalRotation(90);
        parent.transform().SetLocalScale({2, 3, 1});
        child.transform().SetLocalPosition({1, 0, 0.5f});
    }
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Transform& c = child.transform();
    // local x of 1, scaled by 2, turned 90 degrees: 2 up from the parent.
    ExpectNear(c.position(), {10, 2, 1.5f});
    c.SetLocalRotation(30);
    c.SetLocalScale({0.5f, -1, 1});
    // Angles add up along the chain: 90 + 30 = 120. Scales multiply per axis: 2 * 0.5 = 1 and 3 *
    // -1 = -3, so the mirroring sign is kept.
    EXPECT_NEAR(c.rotation(), 120, 1e-4f);
    ExpectNear(c.lossyScale(), {1, -3, 1});

    GameObject& grandchild = scene.CreateGameObject("Grandchild", &c);
    grandchild.transform().SetLocalPosition({0, 2, 0});
    // A mirrored, non-uniformly scaled chain: position() must agree with the exact affine map.
    Affine2 m = grandchild.transform().LocalToWorld();
    Vector3 p = grandchild.transform().position();
    EXPECT_NEAR(m.tx, p.x, 1e-4f);
    EXPECT_NEAR(m.ty, p.y, 1e-4f);
}

TEST_F(TransformTest, WorldSettersInvertTheParentChain) {
    Transform& c = child.transform();
    c.SetLocalRotation(15);
    c.SetPosition({4, -7, 3});
    ExpectNear(c.position(), {4, -7, 3});
    // A round trip through world space must give back the same point, which also holds with the
    // child turned by 15 degrees.
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({1.5f, -2, 0})), {1.5f, -2, 0});

    c.SetRotation(45);
    EXPECT_NEAR(c.rotation(), 45, 1e-4f);
    // The parent is turned by 90, so a world angle of 45 needs a local one of 45 - 90 = -45.
    EXPECT_NEAR(c.localRotation(), -45, 1e-4f);

    c.SetLossyScale({4, 6, 2});
    ExpectNear(c.lossyScale(), {4, 6, 2});
    // World scale divided by the parent's, per axis: 4 / 2, 6 / 3 and 2 / 1.
    ExpectNear(c.localScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    GameObject& other = scene.CreateGameObject("Other");
    other.transform().SetLocalPosition({-5, 5, 0});
    other.transform().SetLocalScale({2, 2, 2});
    Transform& c = child.transform();
    Vector3 world = c.position();

    c.SetParent(&other.transform(), true);
    // With true the world values stay and the local ones are worked out anew: (10, 2, 1.5) under a
    // parent at (-5, 5, 0) with scale 2 becomes local (7.5, -1.5, 0.75).
    ExpectNear(c.position(), world);
    ExpectNear(c.lossyScale(), {2, 3, 1});
    EXPECT_NEAR(c.rotation(), 90, 1e-4f);
    EXPECT_EQ(c.parent(), &other.transform());
    EXPECT_EQ(parent.transform().childCount(), 0u);

    Vector3 local = c.localPosition();
    // With false the local values stay, so at the root those same numbers become the world
    // position.
    c.SetParent(nullptr, false);
    ExpectNear(c.position(), local);
    EXPECT_EQ(c.parent(), nullptr);
    // Parent, Other and the child, which is now a root itself.
    EXPECT_EQ(scene.rootCount(), 3u);
}

TEST_F(TransformTest, HierarchyQueriesAndCycles) {
    GameObject& arm = scene.CreateGameObject("Arm", &child.transform());
    EXPECT_EQ(parent.transform().Find("Child/Arm"), &arm.transform());
    // Find follows a path from direct children and does not search deeper levels for a bare name.
    EXPECT_EQ(parent.transform().Find("Arm"), nullptr);
    EXPECT_EQ(&parent.transform().GetChild(0), &child.transform());
    EXPECT_THROW(parent.transform().GetChild(1), GameError);
    EXPECT_TRUE(arm.transform().IsChildOf(parent.transform()));

    // Arm lies below parent, so this move would close a loop; taking itself as parent is refused
    // for the same reason.
    EXPECT_THROW(parent.transform().SetParent(&arm.transform()), GameError);
    EXPECT_THROW(parent.transform().SetParent(&parent.transform()), GameError);
    EXPECT_EQ(arm.transform().parent(), &child.transform()) << "a refused move changes nothing";
}

TEST_F(TransformTest, ParentInAnotherSceneMovesTheObjectThere) {
    Scene& second = engine.Scenes().CreateScene("Second");
    GameObject& holder = second.CreateGameObject("Holder");
    child.transform().SetParent(&holder.transform());
    // An object belongs to its parent's scene, so changing the parent moves it across.
    EXPECT_EQ(&child.scene(), &second);
    GameObject& made = scene.CreateGameObject("Made", &holder.transform());
    // The parent's scene wins over the scene whose CreateGameObject was called.
    EXPECT_EQ(&made.scene(), &second);
}

} // namespace
} // namespace fern::engine
