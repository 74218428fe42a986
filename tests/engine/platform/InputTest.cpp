/*
 * Checks how queued key, pointer, focus and quit events become the input state of a frame. A test
 * queues events through the static Input functions, calls BeginFrame to apply them, then reads the
 * held state and the down and up edges. That state is shared by the whole process, so the fixture
 * resets it around each test. The last test sends the same queue through an Engine step with an
 * InputSystem instead of calling BeginFrame itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameError.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"

namespace fern::engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Clears keys, buttons or events that an earlier test in this process may have left behind.
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, KeyPressedHeldReleasedOverFrames) {
    Input::QueueKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // not before the next frame
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing is queued for this frame: the key stays held, but its down edge is over after one
    // frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::QueueKey(KeyCode::Space, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TapWithinOneFrameShowsBothEdges) {
    Input::QueueKey(KeyCode::A, true);
    Input::QueueKey(KeyCode::A, false);
    // Press and release fall into the same frame, so the final state is up while both edges are
    // still reported. The touch also counts for this one frame, already in phase Ended and at the
    // position of the last event, (12, 20).
    Input::QueuePointer(PointerAction::Down, {10, 20});
    Input::QueuePointer(PointerAction::Up, {12, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), (Vector2{12, 20}));
}

TEST_F(InputTest, HorizontalAxisFromArrowsAndAD) {
    struct Case {
        std::vector<KeyCode> held;
        float expected;
    };
    // Opposite directions cancel even across the two key pairs: A gives -1 and RightArrow +1, so
    // 0. Two keys for the same side do not add up: A with LeftArrow stays at -1, not -2.
    const Case cases[] = {{{}, 0.0f},
                          {{KeyCode::LeftArrow}, -1.0f},
                          {{KeyCode::D}, 1.0f},
                          {{KeyCode::A, KeyCode::RightArrow}, 0.0f},
                          {{KeyCode::A, KeyCode::LeftArrow}, -1.0f}};
    for (const Case& c : cases) {
        // Held keys survive from frame to frame. Without this reset the LeftArrow of the second
        // case would still be down in the third and cancel its D.
        Input::Reset();
        for (KeyCode k : c.held) Input::QueueKey(k, true);
        Input::BeginFrame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.expected);
    }
    EXPECT_THROW(Input::GetAxisRaw("Sideways"), GameError);
}

TEST_F(InputTest, MouseActsAsOneTouch) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), GameError);
    Input::QueuePointer(PointerAction::Down, {100, 50});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::QueuePointer(PointerAction::Move, {110, 40});
    Input::BeginFrame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The delta is taken against the previous frame: (110, 40) minus (100, 50).
    EXPECT_EQ(t.deltaPosition, (Vector2{10, -10}));
    // With the button held and no pointer event in the frame, the phase falls back from Moved to
    // Stationary.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::QueuePointer(PointerAction::Up, {110, 40});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An Ended touch stays readable for one frame and is gone in the next.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The right button is no touch.
    Input::QueuePointer(PointerAction::Down, {1, 1}, 1);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, LosingFocusReleasesEverything) {
    int changes = 0;
    // The handler writes to a local variable, so it must be removed before the test returns;
    // passing this gives Remove the key to find it by.
    Input::focusChanged().Add([&](bool) { ++changes; }, this);
    Input::QueueKey(KeyCode::RightArrow, true);
    Input::QueuePointer(PointerAction::Down, {5, 5});
    Input::BeginFrame();
    Input::QueueFocus(false);
    // No key or pointer release was queued. Losing focus alone lets go of both, and the key still
    // reports its up edge.
    Input::BeginFrame();
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::QueueFocus(true);
    Input::BeginFrame();
    // One change for the loss and one for the return.
    EXPECT_EQ(changes, 2);
    Input::focusChanged().Remove(this);
}

TEST_F(InputTest, SystemAppliesQueueAtStepOneAndQuitsOnCloseRequest) {
    Engine engine;
    InputSystem system(/*pollSdl*/ false);
    engine.AddSystem(system);
    bool seenInUpdate = false;
    struct Probe : Component {
        bool* seen = nullptr;
        // Writes on every update, not just when the key goes down. That is why the flag falls back
        // to false in the second step, where Escape is still held but its down edge has passed.
        void Update() override { *seen = Input::GetKeyDown(KeyCode::Escape); }
    };
    Scene& scene = engine.Scenes().CreateScene("Input");
    scene.CreateGameObject("probe").AddComponent<Probe>().seen = &seenInUpdate;
    Input::QueueKey(KeyCode::Escape, true);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(seenInUpdate);
    EXPECT_FALSE(engine.isQuitRequested());
    Input::QueueQuit();
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(seenInUpdate);
    EXPECT_TRUE(engine.isQuitRequested());
    // The system is declared after the engine and so is destroyed first; it has to be taken out
    // while it still exists.
    engine.RemoveSystem(system);
}

} // namespace
} // namespace fern::engine
