#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/ScriptedKeys.h"

namespace fern::engine {
namespace {

TEST(ScriptedKeysTest, KeysGoDownAtTheirFrameTogetherWithTheirChordAndUpOneFrameLater) {
    Input::Reset();
    Engine engine;
    InputSystem input(false);
    auto keys = ScriptedKeys::Parse("2:LeftShift+Tab,1:Return");
    engine.AddSystem(*keys);
    engine.AddSystem(input);
    bool sawChord = false, sawReturn = false;
    for (int i = 0; i < 6; ++i) {
        engine.Step(1 / 60.f);
        sawChord = sawChord || (Input::GetKeyDown(KeyCode::Tab) && Input::GetKey(KeyCode::LeftShift));
        sawReturn = sawReturn || Input::GetKeyDown(KeyCode::Return);
    }
    EXPECT_TRUE(sawChord);
    EXPECT_TRUE(sawReturn);
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab)) << "released again";
    EXPECT_TRUE(keys->IsDone());
    engine.RemoveSystem(input);
    engine.RemoveSystem(*keys);
    Input::Reset();

    for (const char* bad : {"Escape", "x:Escape", "10:Nope", "10:LeftShift+", "-3:Tab"})
        EXPECT_THROW(ScriptedKeys::Parse(bad), std::runtime_error) << bad;
    EXPECT_EQ(KeyFromName(KeyName(KeyCode::GamepadStart)), KeyCode::GamepadStart);
    EXPECT_EQ(KeyName(KeyCode::Alpha1), "1");
}

} // namespace
} // namespace fern::engine
