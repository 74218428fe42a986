/*
 * Parses a settings window from JSON, instantiates it under the fixture's canvas and checks that
 * fields, enum names and references between components arrive on the live objects. After one frame
 * it also checks the anchoring and the row layout, and finally clicks a button from the template.
 * The numbers expected below follow from the JSON text, so both must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

// Windows and HUD parts are authored as templates: the UI components read their fields and
// references from them.
TEST(UiTemplateTest, WidgetsAreBuiltFromTemplates) {
    test::UiFixture ui;
    TemplateLibrary library;
    // References have the form "#path:Component", with the path starting at the template's root,
    // even when written inside a child: "#Sound/Check:Image" is used by Sound itself. An empty
    // path, as in "#:ToggleGroup", means the root object.
    const Template* recipe = library.AddFromText("ui/settings.json", R"({
      "name": "Settings",
      "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-20, -20], "sizeDelta": [300, 120]},
        {"type": "Image", "color": {"r": 0, "g": 0, "b": 0, "a": 0.5}},
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter", "childForceExpandWidth": false,
         "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0}},
        {"type": "ToggleGroup"}
      ],
      "children": [
        {"name": "Sound", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "Image", "sprite": "sprite:ui/sound.svg", "fillMethod": "Radial360", "fillAmount": 0.5},
          {"type": "Toggle", "isOn": true, "graphic": "#Sound/Check:Image", "group": "#:ToggleGroup",
           "colors": {"fadeDuration": 0}}
        ], "children": [
          {"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}
        ]},
        {"name": "Close", "components": [
          {"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "Image"},
          {"type": "Button", "targetGraphic": "#Close:Image"}
        ], "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Close", "fontSize": 28, "overflow": "Shrink", "raycastTarget": false}
          ]}
        ]}
      ]
    })");
    // Must stop the test on failure, because the recipe is dereferenced next. The first problem
    // the library reported is printed as the reason.
    ASSERT_NE(recipe, nullptr) << (library.HasProblems() ? library.Problems().front().ToString() : "");
    GameObject& settings = ui.scene.Instantiate(*recipe, &ui.canvasObject.transform());
    // Bounds and the check mark are read only after a frame has run, so layout and toggle have had
    // an update.
    ui.pointer.Wait(1);

    UiRect bounds = RectTransform::Of(settings).CanvasBounds();
    // Anchor and pivot are both the top-right corner, so the offset of -20 gives 1280 - 20 = 1260
    // and 720 - 20 = 700.
    EXPECT_FLOAT_EQ(bounds.xMax(), 1260.0f);
    EXPECT_FLOAT_EQ(bounds.yMax(), 700.0f);
    Transform* soundTransform = settings.transform().Find("Sound");
    ASSERT_NE(soundTransform, nullptr);
    GameObject& sound = soundTransform->gameObject();
    auto* toggle = sound.GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn);
    // The reference has to lead to the group on this instantiated window, so the pointers
    // themselves are compared.
    EXPECT_EQ(toggle->group.Get(), settings.GetComponent<ToggleGroup>());
    EXPECT_EQ(sound.GetComponent<Image>()->fillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(sound.GetComponent<Image>()->sprite.path, "ui/sound.svg");
    // The toggle starts on through the template alone, so its check mark must show without a
    // click.
    EXPECT_TRUE(toggle->graphic->enabled());

    Transform* close = settings.transform().Find("Close");
    ASSERT_NE(close, nullptr);
    auto* button = close->gameObject().GetComponent<Button>();
    EXPECT_EQ(button->targetGraphic.Get(), close->gameObject().GetComponent<Image>());
    EXPECT_EQ(close->Find("Label")->gameObject().GetComponent<Text>()->overflow, Text::Overflow::Shrink);
    // Laid out by the group: centred in the row, 10 apart.
    EXPECT_FLOAT_EQ(RectTransform::Of(close->gameObject()).CanvasBounds().x -
                        RectTransform::Of(sound).CanvasBounds().xMax(),
                    10.0f);

    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The label is stretched over the whole button, but its raycastTarget is false, so it does not
    // take the click from the button's image.
    ui.pointer.Click(RectTransform::Of(close->gameObject()));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace fern::engine
