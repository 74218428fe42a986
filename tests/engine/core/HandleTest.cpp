/*
 * Checks that a Handle gives its object while that exists and reads as empty afterwards, whether
 * the object was destroyed directly or went with its scene. Destruction is only requested by the
 * call and carried out during the next engine step, so the handle is tested on both sides of Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine {
namespace {

struct Body : Component {};

TEST(HandleTest, ReadsAsEmptyOnceTheObjectIsDestroyed) {
    Engine engine;
    Scene& scene = engine.Scenes().CreateScene("Test");
    GameObject& go = scene.CreateGameObject("A");
    Body& body = go.AddComponent<Body>();

    Handle<GameObject> object = go;
    Handle<Body> component = body;
    // Converting to a base type keeps following the same component, so this handle empties
    // together with the others.
    Handle<Component> asBase = component;
    Handle<GameObject> copy = object;
    EXPECT_EQ(object.Get(), &go);
    EXPECT_EQ(asBase.Get(), &body);
    EXPECT_TRUE(copy == object);
    EXPECT_FALSE(object == nullptr);

    Object::Destroy(go);
    EXPECT_TRUE(object) << "usable until the end of the frame";
    engine.Step(1.0f / 60);
    EXPECT_FALSE(object);
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_TRUE(asBase == nullptr);
    EXPECT_TRUE(copy == object) << "identity survives destruction";

    // A new object may reuse the storage; old handles must not see it.
    GameObject& next = scene.CreateGameObject("B");
    EXPECT_FALSE(object);
    // Identity belongs to the object, not its address: a handle to B must differ from the old one
    // even if B sits in the same memory.
    EXPECT_FALSE(Handle<GameObject>(next) == object);

    Handle<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    // A default handle and one made from a null pointer are equal.
    EXPECT_TRUE(empty == Handle<GameObject>(nullptr));
}

TEST(HandleTest, EmptyWhenTheSceneUnloads) {
    Engine engine;
    engine.Scenes().CreateScene("Keep");
    Scene& scene = engine.Scenes().CreateScene("Drop");
    Handle<GameObject> handle = scene.CreateGameObject("A");
    engine.Scenes().UnloadSceneAsync("Drop");
    // The unload is asynchronous, and one step is enough for it to finish.
    engine.Step(1.0f / 60);
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace fern::engine
