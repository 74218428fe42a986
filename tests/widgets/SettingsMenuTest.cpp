// The settings menu on the world map, opened by its settings button as a player taps it.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/windows/WindowsManager.h"
#include "widgets/SettingsMenu.h"
#include "worldmap/WorldMapTestSupport.h"

namespace fern {
namespace {

class SettingsMenuTest : public ::testing::Test, public test::WorldMapRun {};

TEST_F(SettingsMenuTest, TheMapsSettingsButtonOpensTheMenuWhoseSwitchesAreStoredAndEscapeClosesIt) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 1);
    Save().worldMap.MarkStarsAsClaimed(0);
    Launch();
    ASSERT_TRUE(OnMap());
    Seconds(1.f);
    Click("Settings Button");
    Seconds(1.f);
    SettingsMenu* menu = Find<SettingsMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->view.languageDropdown->options.size(), 2u) << "English and German";

    Click(menu->view.musicToggle->gameObject());
    Click(menu->view.soundQuieter->gameObject());
    Frames(2);
    EXPECT_FALSE(Save().settings.music) << "the metagame controller stored the switch";
    EXPECT_FLOAT_EQ(Save().settings.soundVolume, 0.9f);

    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    Seconds(1.f);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(OnMap());
}

} // namespace
} // namespace fern
