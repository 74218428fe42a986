#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fern::engine {
namespace {

using Journal = std::vector<std::string>;

/// "U7" for ("U", 7).
std::string Numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

/// Writes "<own name> Enter <other's object name>" etc. into a shared journal.
class TriggerLog : public Component {
public:
    explicit TriggerLog(Journal& journal) : journal(journal) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }
    // Optional hook that lets a test change the scene from inside an Enter callback.
    std::function<void(Collider2D&)> onEnter;

private:
    void Note(const char* what, Collider2D& other) {
        journal.push_back(name() + " " + what + " " + other.gameObject().name);
        // The entry is written before the hook runs, so events caused by the hook come after it in
        // the journal. The text is wrapped in std::string because comparing two char pointers
        // would compare addresses.
        if (onEnter && std::string(what) == "Enter") onEnter(other);
    }
    Journal& journal;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { engine.AddSystem(physics); }
    // This body runs before the members are destroyed. physics is declared last and so goes first,
    // which means it has to be off the engine before the engine shuts down.
    ~PhysicsTest() override { engine.RemoveSystem(physics); }

    /// An object at (x, y) with a box collider of `size` and a TriggerLog; with `withBody` it
    /// carries a kinematic body that stands still (contacts need a body on one side).
    BoxCollider2D& Box(const char* name, float x, float y, Vector2 size = {10.f, 10.f}, bool trigger = true,
                       bool withBody = true) {
        GameObject& go = scene.CreateGameObject(name);
        go.transform().SetPosition({x, y, 0.f});
        // Kinematic, so gravity does not pull the box away from where the test put it.
        if (withBody) go.AddComponent<Rigidbody2D>().bodyType = Rigidbody2D::BodyType::Kinematic;
        auto& box = go.AddComponent<BoxCollider2D>();
        box.size = size;
        box.isTrigger = trigger;
        go.AddComponent<TriggerLog>(journal);
        return box;
    }

    // Empties the journal as it reads it, so each check sees only the events since the last one.
    Journal Take() { return std::exchange(journal, {}); }
    void Step() { engine.Step(0.1f); }

    Journal journal;  // before the engine: exits at shutdown still write to it
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    PhysicsSystem physics;
};

TEST_F(PhysicsTest, TouchingPairsReportEnterStayAndExitOnBothObjects) {
    BoxCollider2D& a = Box("A", 0.f, 0.f);
    // B is no trigger, but A is: one trigger in the pair is enough, and both objects get the
    // callbacks.
    BoxCollider2D& b = Box("B", 20.f, 0.f, {10.f, 10.f}, false);
    Step();
    EXPECT_EQ(Take(), Journal{});
    // Half widths of 5 and 5 with centres 10 apart leave no gap, and that already counts as
    // touching. At 10.5 the gap of 0.5 ends the contact.
    b.transform().SetPosition({10.f, 0.f, 0.f});  // edges touch
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A"}));
    EXPECT_TRUE(a.IsTouching(b));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Stay B", "B Stay A"}));
    b.transform().SetPosition({10.5f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Journal{"A Exit B", "B Exit A"}));
    EXPECT_FALSE(a.IsTouching(b));
}

// Both boxes have bodies and overlap by 9 units, so the missing trigger flag is the only reason
// for silence.
TEST_F(PhysicsTest, TwoCollidersThatAreNoTriggersReportNothing) {
    Box("A", 0.f, 0.f, {10.f, 10.f}, false);
    Box("B", 1.f, 0.f, {10.f, 10.f}, false);
    Step();
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(PhysicsTest, TriggersTouchOnlyWhenOneSideMovesWithABody) {
    Box("A", 0.f, 0.f, {10.f, 10.f}, true, false);
    BoxCollider2D& b = Box("B", 5.f, 0.f, {10.f, 10.f}, true, false);
    Step();
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 0);
    // A body on a parent counts: the pair starts in the next step.
    GameObject& mover = scene.CreateGameObject("Mover");
    mover.AddComponent<Rigidbody2D>().bodyType = Rigidbody2D::BodyType::Kinematic;
    // The mover stands at the origin, so B stays at x = 5 and the new body above it is the only
    // change.
    b.transform().SetParent(&mover.transform());
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A"}));
    // Disabling the body puts the pair back to having none, and the contact ends in the next step
    // although nothing moved.
    mover.GetComponent<Rigidbody2D>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Journal{"A Exit B", "B Exit A"}));
}

TEST_F(PhysicsTest, LayersSetApartNeverTouchAndAPairSetApartEndsAtTheNextStep) {
    struct Reset {  // the matrix belongs to the process: leave it as every other test finds it
        ~Reset() { Physics2D::IgnoreLayerCollision(3, 4, false); }
    } reset;
    BoxCollider2D& a = Box("A", 0.f, 0.f);
    BoxCollider2D& b = Box("B", 5.f, 0.f);
    BoxCollider2D& c = Box("C", -5.f, 0.f);
    a.layer = 3;
    b.layer = 4;
    c.layer = 40;  // out of range: the default layer, which touches both
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A", "A Enter C", "C Enter A", "B Enter C", "C Enter B"}));
    Physics2D::IgnoreLayerCollision(4, 3);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));  // both ways round
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Exit B", "B Exit A", "A Stay C", "C Stay A", "B Stay C", "C Stay B"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Stay C", "C Stay A", "B Stay C", "C Stay B"}));
    Physics2D::IgnoreLayerCollision(3, 4, false);
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A", "A Stay C", "C Stay A", "B Stay C", "C Stay B"}));
    EXPECT_THROW(Physics2D::IgnoreLayerCollision(32, 0), GameError);
    EXPECT_THROW(Physics2D::GetIgnoreLayerCollision(0, -1), GameError);
}

TEST_F(PhysicsTest, BodyLessCollidersFindEveryBodyTheyOverlap) {
    // Every third box of a row has a body; one long body-less bar lies over all of them.
    for (int i = 0; i < 200; ++i)
        Box(Numbered("U", i).c_str(), static_cast<float>(i) * 9.f, 0.f, {10.f, 10.f}, true, i % 3 == 0);
    Box("Bar", 900.f, 0.f, {2000.f, 4.f}, true, false);
    Step();
    // Neighbours touch unless both lack a body (66 of 199 pairs); the bar touches the 67 bodies.
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 199 - 66 + 67);
}

TEST_F(PhysicsTest, DisablingACollidersEndsItsContactsAtOnce) {
    Box("A", 0.f, 0.f);
    BoxCollider2D& b = Box("B", 5.f, 0.f);
    Step();
    Take();
    b.SetEnabled(false);  // its object stays active: its other components hear the exit too
    // The exits come from SetEnabled itself, before any step, and the step after it must not
    // report them a second time.
    EXPECT_EQ(Take(), (Journal{"A Exit B", "B Exit A"}));
    Step();
    EXPECT_EQ(Take(), Journal{});
    b.SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A"}));

    b.gameObject().SetActive(false);  // an inactive object hears nothing
    EXPECT_EQ(Take(), (Journal{"A Exit B"}));
}

TEST_F(PhysicsTest, DisablingAColliderBetweenOthersEndsEachOfItsPairsOnceInIdOrder) {
    // B's pairs: with A (B has the higher id) and with C and D (B has the lower id).
    Box("A", 0.f, 0.f);
    BoxCollider2D& b = Box("B", 4.f, 0.f);
    Box("C", 8.f, 0.f);
    Box("D", 6.f, 0.f);
    Step();
    Take();
    const int before = PhysicsWorld::Instance().contactCount();
    b.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"A Exit B", "B Exit A", "B Exit C", "C Exit B", "B Exit D", "D Exit B"}));
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), before - 3);
    EXPECT_FALSE(b.IsTouching(*scene.GetRootGameObjects()[0]->GetComponent<BoxCollider2D>()));
    Step();  // the others still touch each other; B's pairs do not come back as exits
    EXPECT_EQ(Take(), (Journal{"A Stay C", "C Stay A", "A Stay D", "D Stay A", "C Stay D", "D Stay C"}));
    b.SetEnabled(true);
    Step();
    Journal again = Take();
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const std::string& e) { return e.rfind("B Enter", 0) == 0; }), 3);
}

TEST_F(PhysicsTest, DestroyingAnObjectEndsItsContactsAtTheEndOfTheFrame) {
    Box("A", 0.f, 0.f);
    BoxCollider2D& b = Box("B", 5.f, 0.f);
    Step();
    Take();
    // Destroy only marks the object, so nothing is reported until the frame runs.
    Object::Destroy(b.gameObject());
    EXPECT_EQ(Take(), Journal{});
    Step();  // stays during the frame, exits as it goes at its end
    // B still takes part in this step's contacts; when it goes at the end, only A hears the exit.
    EXPECT_EQ(Take(), (Journal{"A Stay B", "B Stay A", "A Exit B"}));
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 0);
}

TEST_F(PhysicsTest, ACallbackThatEndsAContactLeavesNoHalfPairs) {
    Box("A", 0.f, 0.f);
    Box("B", 2.f, 0.f);
    BoxCollider2D& c = Box("C", 4.f, 0.f);
    // A hears B first (pairs go in collider-id order) and switches C off before C's pairs start.
    auto* aLog = scene.GetRootGameObjects()[0]->GetComponent<TriggerLog>();
    aLog->onEnter = [&](Collider2D& other) {
        // A and B have just begun their contact while A-C and B-C are still to come. Both must be
        // dropped whole: an Enter on one side only would leave that object without a matching
        // Exit.
        if (other.gameObject().name == "B") c.SetEnabled(false);
    };
    Step();
    EXPECT_EQ(Take(), (Journal{"A Enter B", "B Enter A"}));
    aLog->onEnter = nullptr;
    c.SetEnabled(true);
    Step();
    // A-B was never broken, so it goes on with Stay, while both pairs with C start afresh.
    EXPECT_EQ(Take(), (Journal{"A Stay B", "B Stay A", "A Enter C", "C Enter A", "B Enter C", "C Enter B"}));
}

TEST_F(PhysicsTest, ContactsGoToTheBodysObjectAndPartsOfOneBodyIgnoreEachOther) {
    GameObject& unit = scene.CreateGameObject("Unit");
    unit.AddComponent<Rigidbody2D>().bodyType = Rigidbody2D::BodyType::Kinematic;
    unit.AddComponent<TriggerLog>(journal);
    for (const char* part : {"Head", "Feet"}) {
        GameObject& go = scene.CreateGameObject(part, &unit.transform());
        // Head and Feet lie on the same spot, yet no event between them is expected, because they
        // share the body on Unit.
        go.AddComponent<BoxCollider2D>().isTrigger = true;
    }
    Box("Rock", 0.f, 0.f, {10.f, 10.f}, true, false).gameObject().tag = "floor";
    unit.GetComponent<TriggerLog>()->onEnter = [&](Collider2D& other) { EXPECT_TRUE(other.CompareTag("floor")); };
    Step();
    // Unit hears through the log beside its body, once for each part. Rock is told the collider's
    // own object, so it sees Head and Feet and not Unit.
    EXPECT_EQ(Take(), (Journal{"Unit Enter Rock", "Rock Enter Head", "Unit Enter Rock", "Rock Enter Feet"}));
}

void Note(Journal& journal, const std::string& self, const char* what, const Collider2D& other) {
    std::string entry = self;
    entry.append(what).append(other.gameObject().name);
    journal.push_back(std::move(entry));
}

/// Hears only the entering of contacts, or only their staying.
class EnterOnly : public Component {
public:
    explicit EnterOnly(Journal& journal) : journal(journal) {}
    void OnTriggerEnter2D(Collider2D& other) override { Note(journal, name(), " enters ", other); }
    Journal& journal;
};
class StayOnly : public Component {
public:
    explicit StayOnly(Journal& journal) : journal(journal) {}
    void OnTriggerStay2D(Collider2D& other) override { Note(journal, name(), " stays on ", other); }
    Journal& journal;
};

TEST_F(PhysicsTest, EachCallbackReachesTheComponentsThatOverrideIt) {
    // Contacts nobody hears are skipped; the ones somebody hears still arrive, on the
    // collider's object and on the object of the body it moves with.
    GameObject& shot = scene.CreateGameObject("Shot");
    shot.AddComponent<Rigidbody2D>().bodyType = Rigidbody2D::BodyType::Kinematic;
    shot.AddComponent<EnterOnly>(journal);
    GameObject& tip = scene.CreateGameObject("Tip", &shot.transform());
    tip.AddComponent<BoxCollider2D>().isTrigger = true;
    GameObject& crowd = scene.CreateGameObject("Crowd");
    crowd.AddComponent<BoxCollider2D>().isTrigger = true;
    GameObject& pickup = scene.CreateGameObject("Pickup");
    pickup.AddComponent<BoxCollider2D>().isTrigger = true;
    pickup.AddComponent<StayOnly>(journal);
    Step();
    EXPECT_EQ(Take(), (Journal{"Shot enters Crowd", "Shot enters Pickup"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"Pickup stays on Tip"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"Pickup stays on Tip"}));
}

class ExitOnly : public Component {
public:
    explicit ExitOnly(Journal& journal) : journal(journal) {}
    void OnTriggerExit2D(Collider2D& other) override { Note(journal, name(), " leaves ", other); }
    Journal& journal;
};

TEST_F(PhysicsTest, ExitsReachAListenerThatCameAfterNobodyListenedAndStopWhenItGoes) {
    // While no component anywhere may hear an exit, ending contacts delivers nothing; one
    // added later hears them, at a step and at a disable, until it is destroyed.
    GameObject& shot = scene.CreateGameObject("Shot");
    shot.AddComponent<Rigidbody2D>().bodyType = Rigidbody2D::BodyType::Kinematic;
    auto& tip = shot.AddComponent<BoxCollider2D>();
    tip.isTrigger = true;
    GameObject& unit = scene.CreateGameObject("Unit");
    unit.AddComponent<BoxCollider2D>();
    unit.AddComponent<EnterOnly>(journal);
    Step();
    EXPECT_EQ(Take(), (Journal{"Unit enters Shot"}));
    tip.SetEnabled(false);
    EXPECT_EQ(Take(), Journal{});
    tip.SetEnabled(true);
    Step();
    auto& listener = unit.AddComponent<ExitOnly>(journal);
    Take();
    tip.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"Unit leaves Shot"}));
    tip.SetEnabled(true);
    Step();
    Take();
    shot.transform().SetPosition({100.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Journal{"Unit leaves Shot"}));
    Object::Destroy(listener);
    shot.transform().SetPosition({0.f, 0.f, 0.f});
    Step();
    Step();
    Take();
    tip.SetEnabled(false);
    EXPECT_EQ(Take(), Journal{});
}

TEST_F(PhysicsTest, BodiesFallAndMoveByTheirVelocity) {
    auto body = [&](const char* name, Rigidbody2D::BodyType type) -> Rigidbody2D& {
        auto& rb = scene.CreateGameObject(name).AddComponent<Rigidbody2D>();
        rb.bodyType = type;
        return rb;
    };
    Rigidbody2D& dynamic = body("Dynamic", Rigidbody2D::BodyType::Dynamic);
    Rigidbody2D& half = body("Half", Rigidbody2D::BodyType::Dynamic);
    half.gravityScale = 0.5f;
    Rigidbody2D& kinematic = body("Kinematic", Rigidbody2D::BodyType::Kinematic);
    kinematic.velocity = {100.f, 0.f};
    Rigidbody2D& fixed = body("Static", Rigidbody2D::BodyType::Static);
    // Given a velocity on purpose: a static body must stay put all the same.
    fixed.velocity = {100.f, 0.f};
    Rigidbody2D& off = body("Off", Rigidbody2D::BodyType::Dynamic);
    off.simulated = false;

    Step();
    EXPECT_FLOAT_EQ(dynamic.velocity.y, -200.f);  // default gravity -2000 units/s²
    // Velocity changes before position: -2000 * 0.1 = -200, then -200 * 0.1 = -20. Moving first
    // would leave the body at 0 in this step.
    EXPECT_FLOAT_EQ(dynamic.position().y, -20.f);
    EXPECT_FLOAT_EQ(half.position().y, -10.f);
    EXPECT_FLOAT_EQ(kinematic.position().x, 10.f);
    EXPECT_FLOAT_EQ(kinematic.position().y, 0.f);
    EXPECT_FLOAT_EQ(fixed.position().x, 0.f);
    EXPECT_FLOAT_EQ(off.position().y, 0.f);
    Step();
    // The speed grows to -400, which adds -40 to the -20 from before.
    EXPECT_FLOAT_EQ(dynamic.position().y, -60.f);

    physics.gravity = {0.f, -10.f};
    Time::SetTimeScale(0.f);
    Step();  // paused: nothing moves
    EXPECT_FLOAT_EQ(dynamic.position().y, -60.f);
    Time::SetTimeScale(1.f);
    Step();
    // The pause left the speed at -400; one step at gravity -10 adds -1.
    EXPECT_FLOAT_EQ(dynamic.velocity.y, -401.f);
}

TEST_F(PhysicsTest, AFallingProjectileHitsTheFloorOnce) {
    // The floor's top is at y = -100, since it is 200 high around -200.
    BoxCollider2D& floor = Box("Floor", 0.f, -200.f, {1000.f, 200.f}, false, false);
    floor.gameObject().tag = "floor";
    BoxCollider2D& shot = Box("Shot", 0.f, 0.f, {4.f, 4.f}, true, false);
    shot.gameObject().AddComponent<Rigidbody2D>();
    // The shot is at -20, -60 and -120 after three steps, so it first reaches the floor on the
    // third. It overlaps at -200 and -300 too, and those steps must not bring a second Enter.
    for (int i = 0; i < 10; ++i) Step();
    Journal got = Take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "Floor Enter Shot");
    EXPECT_EQ(std::count(got.begin(), got.end(), "Shot Enter Floor"), 1);
}

TEST_F(PhysicsTest, ShapesFollowTheTransform) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> setup;
        Vector2 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"box", [](GameObject& g) { g.AddComponent<BoxCollider2D>().size = {10.f, 4.f}; }, {4.9f, 1.9f}, true},
        {"box outside", [](GameObject& g) { g.AddComponent<BoxCollider2D>().size = {10.f, 4.f}; }, {4.9f, 2.1f}, false},
        {"offset box", [](GameObject& g) { auto& b = g.AddComponent<BoxCollider2D>(); b.size = {2.f, 2.f}; b.offset = {10.f, 0.f}; }, {10.5f, 0.5f}, true},
        {"rotated box",
         [](GameObject& g) { g.transform().SetRotation(90.f); g.AddComponent<BoxCollider2D>().size = {10.f, 4.f}; },
         {0.f, 4.9f}, true},
        {"scaled mirrored box",
         [](GameObject& g) {
             // The scale acts on the offset and the size: the centre moves from 1 to -2 and the
             // width grows from 2 to 4, so the box covers x from -4 to 0. Without the mirroring,
             // -3.5 would lie outside.
             g.transform().SetLocalScale({-2.f, 1.f, 1.f});
             auto& b = g.AddComponent<BoxCollider2D>();
             b.size = {2.f, 2.f};
             b.offset = {1.f, 0.f};
         },
         {-3.5f, 0.f}, true},
        {"capsule end", [](GameObject& g) { g.AddComponent<CapsuleCollider2D>().size = {2.f, 6.f}; }, {0.f, 2.9f}, true},
        {"capsule corner", [](GameObject& g) { g.AddComponent<CapsuleCollider2D>().size = {2.f, 6.f}; }, {0.9f, 2.9f}, false},
        {"horizontal capsule",
         [](GameObject& g) {
             auto& c = g.AddComponent<CapsuleCollider2D>();
             c.size = {6.f, 2.f};
             // Lying down, the capsule reaches x = 3 at its round end, so 2.9 is inside.
             c.direction = CapsuleCollider2D::Direction::Horizontal;
         },
         {2.9f, 0.f}, true},
    };
    for (const auto& c : cases) {
        GameObject& go = scene.CreateGameObject(c.what);
        c.setup(go);
        auto* collider = go.GetComponent<Collider2D>();
        // The capsule corner case lies within the bounds but about 1.27 from the end point (0, 2),
        // more than the radius of 1.
        EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.what;
        // Asks the whole world as well. For a point outside, this only requires that the query
        // does not return this collider.
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == collider, c.inside) << c.what;
        Object::Destroy(go);
        // Destruction takes effect at the end of a frame. Without this step the old shape would
        // still lie near the origin and could answer the next case's query.
        Step();
    }
}

TEST_F(PhysicsTest, CapsulesAndBoxesOverlapExactly) {
    GameObject& pill = scene.CreateGameObject("Pill");
    pill.AddComponent<CapsuleCollider2D>().size = {2.f, 6.f};  // segment (0,-2)-(0,2), radius 1
    pill.AddComponent<TriggerLog>(journal);
    BoxCollider2D& box = Box("Box", 0.f, 0.f, {2.f, 2.f});
    box.transform().SetPosition({1.9f, 3.9f, 0.f});  // near the corner of the capsule's bounds, outside it
    Step();
    EXPECT_EQ(Take(), Journal{});
    // The box's left edge is now at x = 0.6, inside the capsule's radius of 1.
    box.transform().SetPosition({1.6f, 2.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Journal{"Pill Enter Box", "Box Enter Pill"}));

    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.f, 0.f}, {20.f, 20.f}, 0.f, found), 2);
    // The capsule's top is at y = 3, a gap of 0.5 from the centre: a radius of 0.4 misses and 0.6
    // hits. The box's nearest corner is about 0.78 away, so it can't be the one found.
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 3.5f}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 3.5f}, 0.6f), pill.GetComponent<Collider2D>());
    // Turned by 45 degrees the square reaches about 0.71 from its centre, to x = 2.29, still clear
    // of the capsule, and its top at 0.71 stays below the box.
    EXPECT_EQ(Physics2D::OverlapBox({3.f, 0.f}, {1.f, 1.f}, 45.f), nullptr);

    Bounds bounds = pill.GetComponent<Collider2D>()->bounds();
    EXPECT_FLOAT_EQ(bounds.extents.x, 1.f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 3.f);
}

TEST_F(PhysicsTest, ManyCollidersInARowFindOnlyTheirNeighbours) {
    for (int i = 0; i < 200; ++i) Box(Numbered("U", i).c_str(), static_cast<float>(i) * 9.f, 0.f);
    Step();
    // Boxes 10 wide, 9 apart: each touches only the next one.
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 199);
}

TEST_F(PhysicsTest, CrowdsThatMoveJoinAndLeaveEveryStepFindExactlyTheOverlappingPairs) {
    // The sweep starts from the order of the last step; whatever moved, joined or left in
    // between, the pairs found must be those a test of every pair gives. Whole coordinates
    // and even sizes keep every edge exact.
    std::uint32_t seed = 12345;
    auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
    };
    struct Thing {
        BoxCollider2D* box;
        float x, y, w, h;
        bool body, trigger;
    };
    std::vector<Thing> things;
    auto add = [&] {
        Thing t{nullptr, static_cast<float>(next(400)), static_cast<float>(next(40)), 2.f * static_cast<float>(1 + next(8)),
                2.f * static_cast<float>(1 + next(8)), next(3) == 0, next(4) != 0};
        t.box = &Box(Numbered("T", static_cast<int>(things.size())).c_str(), t.x, t.y, {t.w, t.h}, t.trigger, t.body);
        things.push_back(t);
    };
    for (int i = 0; i < 150; ++i) add();
    // Per step: how many move a little, how many jump anywhere, how many switch on or off,
    // how many join; and whether one stands at no number for that step.
    struct StepCase {
        int nudged, jumped, switched, joined;
        bool oneUnordered;
    };
    const StepCase steps[] = {
        {0, 0, 0, 0, false}, {60, 0, 0, 0, false}, {60, 5, 10, 5, false}, {0, 150, 0, 0, false},
        {30, 2, 20, 20, true}, {80, 3, 5, 2, false}, {150, 0, 0, 0, false},
    };
    for (const StepCase& c : steps) {
        for (int k = 0; k < c.nudged; ++k) {
            Thing& t = things[static_cast<std::size_t>(next(static_cast<int>(things.size())))];
            t.x += static_cast<float>(next(9) - 4);
        }
        for (int k = 0; k < c.jumped; ++k) things[static_cast<std::size_t>(next(static_cast<int>(things.size())))].x = static_cast<float>(next(400));
        for (int k = 0; k < c.switched; ++k) {
            BoxCollider2D& box = *things[static_cast<std::size_t>(next(static_cast<int>(things.size())))].box;
            box.SetEnabled(!box.enabled());
        }
        for (int k = 0; k < c.joined; ++k) add();
        for (const Thing& t : things) t.box->transform().SetPosition({t.x, t.y, 0.f});
        Thing* odd = c.oneUnordered ? &things[static_cast<std::size_t>(next(static_cast<int>(things.size())))] : nullptr;
        if (odd) odd->box->transform().SetPosition({std::numeric_limits<float>::quiet_NaN(), odd->y, 0.f});
        Step();
        Take();
        int expected = 0;
        for (std::size_t i = 0; i < things.size(); ++i) {
            for (std::size_t j = i + 1; j < things.size(); ++j) {
                const Thing& a = things[i];
                const Thing& b = things[j];
                if (&a == odd || &b == odd) continue;
                const bool touching = a.box->enabled() && b.box->enabled() && (a.trigger || b.trigger) &&
                                      (a.body || b.body) && std::abs(a.x - b.x) * 2.f <= a.w + b.w &&
                                      std::abs(a.y - b.y) * 2.f <= a.h + b.h;
                ASSERT_EQ(a.box->IsTouching(*b.box), touching) << a.box->gameObject().name << " and " << b.box->gameObject().name;
                if (touching) ++expected;
            }
        }
        if (!odd) {
            EXPECT_EQ(PhysicsWorld::Instance().contactCount(), expected);
        }
    }
}

} // namespace
} // namespace fern::engine
