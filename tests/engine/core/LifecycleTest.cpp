/*
 * Checks when components receive their callbacks as objects are created, activated, reparented,
 * updated and destroyed. Recorder components write each callback to the fixture's journal, and
 * Take empties it, so every comparison covers only what happened since the last one. Activation
 * changes call back at once, while Start waits for a frame and destruction for the end of one. The
 * later tests cover exceptions in callbacks, component lookups and building objects from
 * templates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fern::engine {
namespace {

using Events = std::vector<std::string>;

/// Writes "<label>.<callback>" into a shared journal.
class Recorder : public Component {
public:
    // The journal is held by reference, so it must outlive the component, including the callbacks
    // sent while the engine shuts down.
    Recorder(Events& journal_, std::string label_) : journal(journal_), label(std::move(label_)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The callback is moved out and the member cleared before the call. It therefore runs
        // once, and the running function stays alive even if it assigns a new one.
        if (onNextUpdate) std::exchange(onNextUpdate, nullptr)();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    /// Runs inside the next Update only.
    std::function<void()> onNextUpdate;

private:
    void Note(const char* what) { journal.push_back(label + "." + what); }
    Events& journal;
    std::string label;
};

class LifecycleTest : public ::testing::Test {
protected:
    Events journal;  // before the engine: components still write to it at shutdown
    Engine engine;
    // Must follow the engine member, because members are initialized in the order of their
    // declaration.
    Scene& scene = engine.Scenes().CreateScene("Test");

    // Returns the events so far and leaves the journal empty for the next step.
    Events Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, FullLifeOfAComponentOnAnActiveObject) {
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Recorder>(journal, "a");
    // On an active object both calls come from within AddComponent, before any frame has run.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));

    engine.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));

    Object::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    engine.Step(1.0f / 60);
    // A pending destruction does not cut the frame short: Update and LateUpdate still run before
    // the teardown.
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndAlternatesEnableDisable) {
    GameObject& go = scene.CreateGameObject("A");
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "a");
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Take().empty());

    go.SetActive(true);
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    // Asking for the state the object already has does nothing, so these three calls give a single
    // OnDisable.
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(false);
    EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
    go.SetActive(true);
    EXPECT_EQ(Take(), (Events{"a.OnEnable"})) << "Awake only once";
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    // Start still runs once, before the first Update, although the object was switched off and on
    // before its first frame.
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoFrameCallbacks) {
    GameObject& go = scene.CreateGameObject("A");
    go.SetActive(false);
    auto& a = go.AddComponent<Recorder>(journal, "a");
    // Disabled before the object is ever active, which separates the two conditions: Awake needs
    // only an active object, while OnEnable, Start and the frame callbacks also need an enabled
    // component.
    a.SetEnabled(false);
    go.SetActive(true);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Events{"a.Awake"}));
    EXPECT_FALSE(a.IsActiveAndEnabled());

    a.SetEnabled(true);
    a.SetEnabled(true);
    EXPECT_EQ(Take(), (Events{"a.OnEnable"}));
    engine.Step(1.0f / 60);
    // Start was held back, not lost: it comes in the first frame after the component is enabled.
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));

    a.SetEnabled(false);
    a.SetEnabled(false);
    engine.Step(1.0f / 60);
    // One OnDisable for two calls, and the frame that follows adds nothing.
    EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenParentsFirst) {
    GameObject& parent = scene.CreateGameObject("P");
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    // Drops the wake-up events, which are not the subject here.
    Take();

    parent.SetActive(false);
    EXPECT_EQ(Take(), (Events{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag is untouched. Only its effective state, which also depends on its
    // ancestors, has changed.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // The child is already out through its parent, so this changes its flag without a second
    // OnDisable.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Events{"p.OnEnable"})) << "an inactive child stays out";
    child.SetActive(true);
    EXPECT_EQ(Take(), (Events{"c.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& hidden = scene.CreateGameObject("Hidden");
    hidden.SetActive(false);
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Recorder>(journal, "a");
    Take();

    // The object's own flag stays on. It is the new parent that makes it inactive, and leaving
    // that parent brings it back.
    go.transform().SetParent(&hidden.transform());
    EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
    go.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Events{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject& go = scene.CreateGameObject("A");
    auto& a = go.AddComponent<Recorder>(journal, "a");
    engine.Step(1.0f / 60);
    Take();

    a.onNextUpdate = [&] {
        go.AddComponent<Recorder>(journal, "b");
    };
    engine.Step(1.0f / 60);
    // The new component wakes inside AddComponent but gets neither Update nor LateUpdate in this
    // frame.
    EXPECT_EQ(Take(), (Events{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    engine.Step(1.0f / 60);
    // Pending Starts run before the first Update of the frame, so b.Start comes even before
    // a.Update.
    EXPECT_EQ(Take(), (Events{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGoesAtTheEndOfTheFrame) {
    GameObject& killer = scene.CreateGameObject("Killer");
    GameObject& victim = scene.CreateGameObject("Victim");
    GameObject& child = scene.CreateGameObject("Child", &victim.transform());
    auto& k = killer.AddComponent<Recorder>(journal, "k");
    victim.AddComponent<Recorder>(journal, "v");
    child.AddComponent<Recorder>(journal, "c");
    engine.Step(1.0f / 60);
    Take();

    Handle<GameObject> victimHandle = victim;
    Handle<GameObject> childHandle = child;
    k.onNextUpdate = [&] {
        Object::Destroy(victim);
        // The double request must not produce a second OnDisable or OnDestroy in the list below.
        Object::Destroy(victim);  // a second request changes nothing
        EXPECT_TRUE(victimHandle) << "still there until the end of the frame";
    };
    engine.Step(1.0f / 60);
    // Victim and child still finish the frame. In the teardown the whole tree is disabled first
    // and only then destroyed, parents before children in both passes.
    EXPECT_EQ(Take(), (Events{"k.Update", "v.Update", "c.Update", "k.LateUpdate", "v.LateUpdate", "c.LateUpdate",
                              "v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle) << "children go with their parent";
    // Only the killer is left as a root.
    EXPECT_EQ(scene.rootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject& go = scene.CreateGameObject("A");
    auto& a = go.AddComponent<Recorder>(journal, "a");
    go.AddComponent<Recorder>(journal, "b");
    Take();
    Handle<Recorder> handle = a;
    Object::Destroy(a);
    engine.Step(1.0f / 60);
    Events got = Take();
    // Looks only at the last two entries, because this first frame also holds Start, Update and
    // LateUpdate of both components.
    EXPECT_EQ(std::vector<std::string>(got.end() - 2, got.end()), (Events{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(go.componentCount(), 1u);
    EXPECT_EQ(go.GetComponents<Recorder>().size(), 1u);
}

// A component that never got Awake gets no OnDestroy either, so the two callbacks stay paired.
TEST_F(LifecycleTest, ObjectThatNeverWokeIsDestroyedWithoutCallbacks) {
    GameObject& go = scene.CreateGameObject("A");
    go.SetActive(false);
    go.AddComponent<Recorder>(journal, "a");
    Object::Destroy(go);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(LifecycleTest, DisablingAnotherComponentDuringUpdateSkipsItThisFrame) {
    GameObject& go = scene.CreateGameObject("A");
    auto& a = go.AddComponent<Recorder>(journal, "a");
    auto& b = go.AddComponent<Recorder>(journal, "b");
    engine.Step(1.0f / 60);
    Take();
    // Component a was added first and updates first, so b is switched off before its turn and
    // misses both Update and LateUpdate.
    a.onNextUpdate = [&] {
        b.SetEnabled(false);
    };
    engine.Step(1.0f / 60);
    EXPECT_EQ(Take(), (Events{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

class Thrower : public Component {
public:
    void Update() override { throw GameError("broken unit"); }
};

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    // The failing object is created first, so its exception is thrown before the good one has been
    // updated.
    scene.CreateGameObject("Bad").AddComponent<Thrower>();
    scene.CreateGameObject("Good").AddComponent<Recorder>(journal, "g");
    // Must exist before the step, or the error would be logged without being captured.
    LogCapture log;
    engine.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Exception in Update of 'Bad': broken unit"));
    Events got = Take();
    // Searches for single entries, since the journal also holds the wake-up events and Start.
    EXPECT_NE(std::find(got.begin(), got.end(), "g.Update"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "g.LateUpdate"), got.end());
}

TEST_F(LifecycleTest, ComponentLookupsInTheHierarchy) {
    struct Marker : Component {};
    struct Other : Component {};
    // The tree is Root > A > B, with Other on Root and Marker on B, so both searches have to cross
    // the empty A.
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = scene.CreateGameObject("A", &root.transform());
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    auto& onB = b.AddComponent<Marker>();
    auto& onRoot = root.AddComponent<Other>();

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &onB);
    EXPECT_EQ(onB.GetComponentInParent<Other>(), &onRoot);
    EXPECT_EQ(root.GetComponentInChildren<Component>(), &onRoot) << "the object itself comes first";
    EXPECT_EQ(root.GetComponentsInChildren<Component>().size(), 2u);

    a.SetActive(false);
    // B's own flag is still on, but the inactive A above it hides its components unless the search
    // includes inactive objects.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &onB);
    EXPECT_EQ(onB.GetComponentInParent<Other>(), &onRoot) << "the active root still counts";
    EXPECT_EQ(engine.Scenes().FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.Scenes().FindObjectOfType<Marker>(true), &onB);
    root.SetActive(false);
    // With the root inactive too, the upward search finds nothing unless asked to include inactive
    // objects.
    EXPECT_EQ(onB.GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(onB.GetComponentInParent<Other>(true), &onRoot);
}

TEST_F(LifecycleTest, TemplateTreeAwakesOnlyWhenComplete) {
    // Looks for a sibling and a child that the template adds only after this component. Both are
    // found only if Awake waits for the whole tree.
    struct Needy : Component {
        bool sawSibling = false;
        bool sawChild = false;
        void Awake() override {
            sawSibling = GetComponent<Recorder>() != nullptr;
            sawChild = transform().Find("Arm") != nullptr;
        }
    };
    Template unit{"Unit", [&](GameObject& root) {
                      root.AddComponent<Needy>();
                      root.AddComponent<Recorder>(journal, "r");
                      root.scene().CreateGameObject("Arm", &root.transform()).AddComponent<Recorder>(journal, "arm");
                      EXPECT_TRUE(journal.empty()) << "nothing wakes while the template builds";
                  }};
    GameObject& made = scene.Instantiate(unit);
    EXPECT_EQ(made.name, "Unit");
    EXPECT_TRUE(made.GetComponent<Needy>()->sawSibling);
    EXPECT_TRUE(made.GetComponent<Needy>()->sawChild);
    // The root wakes completely, Awake and then OnEnable, before the child does. Needy writes
    // nothing to the journal.
    EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable", "arm.Awake", "arm.OnEnable"}));

    // An object that its template switches off stays off, so finishing the build must not activate
    // it.
    Template inactive{"Pooled", [](GameObject& root) { root.SetActive(false); }};
    EXPECT_FALSE(scene.Instantiate(inactive).ActiveInHierarchy());

    // The exception reaches the caller, and the scene has as many roots as before.
    Template broken{"Broken", [](GameObject&) { throw GameError("bad template"); }};
    std::size_t before = scene.rootCount();
    EXPECT_THROW(scene.Instantiate(broken), GameError);
    EXPECT_EQ(scene.rootCount(), before) << "the partial object is removed";
}

} // namespace
} // namespace fern::engine
