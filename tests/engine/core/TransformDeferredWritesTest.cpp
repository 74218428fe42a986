// A transform that waits for deferred values has them written before anything reads or writes
// it, or reads through it from below: every use sees what an eager write would have left.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace fern::engine {
namespace {

/// Defers a rotation and a position for its parts.
class FakeWriter final : public DeferredTransformWrites {
public:
    std::vector<Transform*> parts;
    float rotation = 0.f;
    Vector3 position;
    int writes = 0;
    std::uint64_t due = 0;

    void Defer() {
        due = Transform::ReserveChangeStamp();
        for (Transform* t : parts) t->SetDeferredWrites(this);
    }
    void WriteDeferred() override {
        ++writes;
        for (Transform* t : parts) t->ForgetDeferredWrites(this);
        Transform::BackdatedChanges backdated(due);
        for (Transform* t : parts) {
            t->SetLocalRotation(rotation);
            t->SetLocalPosition(position);
        }
    }
};

/// Root > Part > Child, Part (and Root, for some cases) waiting for the writer.
struct Rig {
    explicit Rig(Scene& scene) {
        root = &scene.CreateGameObject("Root").transform();
        part = &scene.CreateGameObject("Part", root).transform();
        child = &scene.CreateGameObject("Child", part).transform();
        root->SetLocalPosition({100, 0, 0});
        root->SetLocalScale({2, 2, 1});
        part->SetLocalPosition({1, 0, 0});
        child->SetLocalPosition({3, 0, 0});
        child->SetLocalRotation(10.f);
    }
    Transform* root = nullptr;
    Transform* part = nullptr;
    Transform* child = nullptr;
};

std::vector<float> Flat(Vector3 v) { return {v.x, v.y, v.z}; }

TEST(TransformDeferredWritesTest, EveryUseOfATransformOrOfOneBelowItSeesTheDeferredValues) {
    struct Case {
        const char* what;
        std::function<std::vector<float>(Rig&)> use;
    };
    const std::vector<Case> cases = {
        {"local position", [](Rig& r) { return Flat(r.part->localPosition()); }},
        {"local rotation", [](Rig& r) { return std::vector<float>{r.part->localRotation()}; }},
        {"local scale", [](Rig& r) { return Flat(r.part->localScale()); }},
        {"world position", [](Rig& r) { return Flat(r.part->position()); }},
        {"world rotation", [](Rig& r) { return std::vector<float>{r.part->rotation()}; }},
        {"lossy scale", [](Rig& r) { return Flat(r.part->lossyScale()); }},
        {"point to world", [](Rig& r) { return Flat(r.part->TransformPoint({1, 1, 0})); }},
        {"point from world", [](Rig& r) { return Flat(r.part->InverseTransformPoint({5, 5, 0})); }},
        {"world matrix", [](Rig& r) { return Flat(Vector3(r.part->LocalToWorld().Apply({1, 0}))); }},
        {"child's world position", [](Rig& r) { return Flat(r.child->position()); }},
        {"child's world rotation", [](Rig& r) { return std::vector<float>{r.child->rotation()}; }},
        {"child's world matrix", [](Rig& r) { return Flat(Vector3(r.child->LocalToWorld().Apply({1, 0}))); }},
        {"child's point from world", [](Rig& r) { return Flat(r.child->InverseTransformPoint({5, 5, 0})); }},
        {"child's change stamp", [](Rig& r) {
             // Taken after the values were due: the change they make came before it.
             const auto stamp = Transform::StampNow();
             return std::vector<float>{r.child->IsUnchangedSince(stamp) ? 1.f : 0.f, r.child->position().x};
         }},
        {"own local position written", [](Rig& r) {
             r.part->SetLocalPosition({7, 7, 0});
             return std::vector<float>{r.part->localRotation(), r.part->localPosition().x};
         }},
        {"own world position written", [](Rig& r) {
             r.part->SetPosition({50, 50, 0});
             return std::vector<float>{r.part->localRotation(), r.part->localPosition().x, r.part->localPosition().y};
         }},
        {"own rotation written", [](Rig& r) {
             r.part->SetRotation(5.f);
             return Flat(r.part->localPosition());
         }},
        {"own scale written", [](Rig& r) {
             r.part->SetLossyScale({4, 4, 1});
             return std::vector<float>{r.part->localRotation(), r.part->localScale().x};
         }},
        {"new parent, world kept", [](Rig& r) {
             r.part->SetParent(nullptr, true);
             return std::vector<float>{r.part->localRotation(), r.part->localPosition().x, r.part->localPosition().y};
         }},
    };
    for (const Case& c : cases) {
        // The same rig twice: one written at once, one deferred. The world matrices are cached
        // before the values change, as a frame of game code would have them.
        Engine engine;
        Scene& scene = engine.Scenes().CreateScene("Test");
        Rig eager(scene), lazy(scene);
        for (Rig* r : {&eager, &lazy}) r->child->LocalToWorld();
        eager.part->SetLocalRotation(90.f);
        eager.part->SetLocalPosition({2, 1, 0});
        FakeWriter writer;
        writer.parts = {lazy.part};
        writer.rotation = 90.f;
        writer.position = {2, 1, 0};
        writer.Defer();

        EXPECT_EQ(c.use(lazy), c.use(eager)) << c.what;
        EXPECT_EQ(writer.writes, 1) << c.what;
        EXPECT_FALSE(lazy.part->HasDeferredWrites()) << c.what;
        EXPECT_EQ(c.use(lazy), c.use(eager)) << c.what << ", asked again";
        EXPECT_EQ(writer.writes, 1) << c.what;
    }
}

TEST(TransformDeferredWritesTest, ANewWriterHasTheOldOneWriteFirstAndJournalledTransformsRefuse) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    Rig rig(scene);
    FakeWriter first, second;
    first.parts = second.parts = {rig.part};
    first.rotation = 30.f;
    second.rotation = 60.f;
    second.position = {9, 0, 0};
    first.Defer();
    second.Defer();  // takes the part over: the first writer's values land first
    EXPECT_EQ(first.writes, 1);
    EXPECT_EQ(second.writes, 0);
    EXPECT_FLOAT_EQ(rig.part->localRotation(), 60.f);
    EXPECT_EQ(second.writes, 1);

    // A writer asking again while it waits changes nothing; forgetting another's name neither.
    second.Defer();
    second.Defer();
    rig.part->ForgetDeferredWrites(&first);
    EXPECT_TRUE(rig.part->HasDeferredWrites());
    rig.part->localPosition();
    EXPECT_EQ(second.writes, 2);

    // Journalled changes are recorded when they happen, so nothing may wait on such a part.
    rig.part->SetJournalled(true);
    EXPECT_FALSE(rig.part->SetDeferredWrites(&second));
    EXPECT_FALSE(rig.part->HasDeferredWrites());
    // Becoming journalled has what waits written first.
    GameObject& other = scene.CreateGameObject("Other");
    FakeWriter third;
    third.parts = {&other.transform()};
    third.rotation = 45.f;
    third.Defer();
    const auto journalBefore = Transform::JournalEnd();
    other.transform().SetJournalled(true);
    EXPECT_EQ(third.writes, 1);
    EXPECT_EQ(Transform::JournalEnd(), journalBefore);
    EXPECT_FLOAT_EQ(other.transform().localRotation(), 45.f);
}

} // namespace
} // namespace fern::engine
