/*
 * Clicks toggles, a toggle group and a dropdown through the fixture's simulated pointer and checks
 * state, visuals and change events together. Listeners append to vectors local to the test, so
 * comparing a vector checks the values, their order and the number of notifications. Clicks are
 * aimed either at a widget's RectTransform or at a canvas point converted to screen coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

class SelectableWidgetsTest : public ::testing::Test, public test::UiFixture {
protected:
    // The listener keeps a reference to `changes`, so the caller's vector must outlive every
    // notification the toggle sends.
    Toggle& MakeToggle(const std::string& name, Vector2 at, std::vector<bool>& changes) {
        auto& o = Widget(name, canvasObject, {0, 0}, at, {60, 60});
        o.AddComponent<Image>();
        // The check mark is a separate child image, so it can be hidden while the 60x60 box stays
        // visible and clickable.
        auto& check = Widget(name + " Check", o, {0.5f, 0.5f}, {}, {40, 40}).AddComponent<Image>();
        auto& t = o.AddComponent<Toggle>();
        t.graphic = &check;
        t.onValueChanged.Add([&changes](bool v) { changes.push_back(v); });
        return t;
    }
};

TEST_F(SelectableWidgetsTest, ToggleFlipsAndShowsItsCheckMark) {
    std::vector<bool> changes;
    Toggle& sound = MakeToggle("Sound", {100, 100}, changes);
    pointer.Wait(1);
    EXPECT_FALSE(sound.graphic->enabled());
    pointer.Click(RectTransform::Of(sound.gameObject()));
    EXPECT_TRUE(sound.isOn);
    EXPECT_TRUE(sound.graphic->enabled());
    pointer.Click(RectTransform::Of(sound.gameObject()));
    EXPECT_FALSE(sound.isOn);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // The silent setter still updates the check mark, but the event count stays at the two entries
    // from the clicks.
    sound.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound.graphic->enabled());
    EXPECT_EQ(changes.size(), 2u);
    sound.interactable = false;
    // A click on a non-interactable toggle must leave it on; if it got through, it would flip to
    // off.
    pointer.Click(RectTransform::Of(sound.gameObject()));
    EXPECT_TRUE(sound.isOn);
}

TEST_F(SelectableWidgetsTest, ToggleGroupKeepsOneChoice) {
    auto& group = canvasObject.AddComponent<ToggleGroup>();
    std::vector<bool> a, b;
    Toggle& english = MakeToggle("English", {100, 100}, a);
    Toggle& german = MakeToggle("German", {200, 100}, b);
    english.SetGroup(&group);
    german.SetGroup(&group);
    english.SetIsOn(true);
    pointer.Click(RectTransform::Of(german.gameObject()));
    EXPECT_TRUE(german.isOn);
    EXPECT_FALSE(english.isOn);
    // English hears true from its own SetIsOn and then false when the click on German takes the
    // choice away.
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    // The only choice cannot be switched off...
    pointer.Click(RectTransform::Of(german.gameObject()));
    EXPECT_TRUE(german.isOn);
    // ...unless the group allows it.
    group.allowSwitchOff = true;
    pointer.Click(RectTransform::Of(german.gameObject()));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(SelectableWidgetsTest, DropdownOpensChoosesAndCloses) {
    // The box spans x 100 to 300 and, on the 720 high canvas, y 620 down to 580. The item click
    // below relies on these numbers: 580 - 60 = 520, which is 1.5 rows of 40.
    auto& o = Widget("Language", canvasObject, {0, 1}, {100, -100}, {200, 40});
    RectTransform::Of(o).pivot = {0, 1};
    o.AddComponent<Image>();
    auto& caption = Widget("Caption", o, {0.5f, 0.5f}, {}, {200, 40}).AddComponent<Text>();
    auto& dropdown = o.AddComponent<Dropdown>();
    dropdown.captionText = &caption;
    dropdown.AddOptions({"English", "Deutsch", "Français"});
    std::vector<int> chosen;
    dropdown.onValueChanged.Add([&chosen](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption.text, "English");

    pointer.Click(RectTransform::Of(o));
    ASSERT_TRUE(dropdown.isExpanded());
    // The list lies below the dropdown: item 1 is 1.5 items below its bottom edge.
    Vector2 item1 = UiPointer::ScreenPoint(canvas, {200, 720 - 140 - 60});
    pointer.ClickScreen(item1);
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(caption.text, "Deutsch");
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    // A click beside the open list closes it without choosing.
    pointer.Click(RectTransform::Of(o));
    ASSERT_TRUE(dropdown.isExpanded());
    pointer.ClickScreen(UiPointer::ScreenPoint(canvas, {1000, 100}));
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(chosen.size(), 1u);

    dropdown.SetValue(7);  // clamped
    EXPECT_EQ(dropdown.value(), 2);
    // The value is already 2, so setting it again adds no event; the 2 in the list comes from the
    // clamped call.
    dropdown.SetValue(2);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));

    // Destroying an open dropdown takes its list along.
    pointer.Click(RectTransform::Of(o));
    ASSERT_TRUE(dropdown.isExpanded());
    // The handle is taken while the list is open and tested after one more frame, so the list need
    // not vanish the moment Destroy returns.
    Handle<GameObject> list = dropdown.listObject();
    Object::Destroy(o);
    pointer.Wait(1);
    EXPECT_FALSE(list);
}

} // namespace
} // namespace fern::engine
