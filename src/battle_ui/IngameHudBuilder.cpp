#include "battle_ui/IngameHudBuilder.h"

#include <string>
#include "services/localization/LocalizedText.h"
#include "battle_ui/HudKeyBindings.h"

#include "battle/HintsController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/DebugPauseScreen.h"
#include "battle_ui/EggInDangerNotifier.h"
#include "battle_ui/HudScreen.h"
#include "battle_ui/IngameScreenManager.h"
#include "battle_ui/LevelBadge.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/StarTimerPanel.h"
#include "battle_ui/ToggleController.h"
#include "battle_ui/TouchPanel.h"
#include "battle_ui/TutorialArrowController.h"
#include "battle_ui/TutorialHudBuilder.h"
#include "battle_ui/VignetteController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace fern {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

// Where things are pinned, as fractions of the parent.
constexpr Vector2 kBottomLeft{0.f, 0.f};
constexpr Vector2 kBottomRight{1.f, 0.f};
constexpr Vector2 kTopLeft{0.f, 1.f};
constexpr Vector2 kTopRight{1.f, 1.f};
constexpr Vector2 kTop{0.5f, 1.f};
constexpr Vector2 kBottom{0.5f, 0.f};
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kLeft{0.f, 0.5f};
constexpr Vector2 kRight{1.f, 0.5f};

constexpr Color kCream{1.f, 0.97f, 0.88f, 1.f};
constexpr Color kShade{0.f, 0.f, 0.f, 0.55f};

// Takes the bare file name: "lock.svg" becomes "ui/hud/lock.svg".
engine::SpriteRef Art(const char* file) { return {std::string("ui/hud/") + file}; }

// The offset counts from the anchor with y pointing up, so things pinned to the top edge use a
// negative y, such as {24, -20} for the apple tree panel.
GameObject& Ui(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform::Of(object).PinTo(anchor, offset, size);
    return object;
}

/// A slot of a row or column: the layout group places it; it pops about its centre.
GameObject& Slot(GameObject& group, const std::string& name, Vector2 size) {
    GameObject& object = Ui(group, name, kTopLeft, {0, 0}, size);
    RectTransform::Of(object).pivot = {0.5f, 0.5f};
    return object;
}

// Follows the parent's size instead of having its own; the inset leaves a margin, such as 4 around
// the time bar's fill.
GameObject& Stretched(GameObject& parent, const std::string& name, float inset = 0.f) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform::Of(object).Stretch(inset);
    return object;
}

// Images ignore the pointer unless asked, so decoration doesn't swallow taps meant for what lies
// beneath. The aspect is kept only when a sprite is given, because a plain coloured rectangle has
// to fill its whole rect. Callers whose frame must cover the full rect turn the aspect off again.
Image& AddImage(GameObject& object, const engine::SpriteRef& sprite, Color color = {1, 1, 1, 1},
                bool hitByPointer = false) {
    Image& image = object.AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = hitByPointer;
    image.preserveAspect = !sprite.IsEmpty();
    return image;
}

// Leaves hitByPointer off, so a picture on top of a button lets the press through to the button's
// own image.
Image& Picture(GameObject& parent, const std::string& name, const engine::SpriteRef& sprite, Vector2 anchor,
               Vector2 offset, Vector2 size, Color color = {1, 1, 1, 1}) {
    return AddImage(Ui(parent, name, anchor, offset, size), sprite, color);
}

Text& Label(GameObject& parent, const std::string& name, const std::string& value, float fontSize, Vector2 anchor,
            Vector2 offset, Vector2 size, engine::TextAlign align = engine::TextAlign::Center,
            Color color = kCream) {
    Text& text = Ui(parent, name, anchor, offset, size).AddComponent<Text>();
    text.text = value;
    text.fontSize = fontSize;
    text.fontWeight = engine::FontWeight::Bold;
    text.alignment = align;
    // Texts differ in length between languages: a long one gets smaller rather than spill out.
    text.overflow = Text::Overflow::Shrink;
    text.raycastTarget = false;
    text.color = color;
    return text;
}

// The frame image is what catches the press, so it is the one image of a button added with
// hitByPointer on. It takes the object's full size, whatever the proportions of its picture.
engine::Button& MakeButton(GameObject& object, const engine::SpriteRef& frame) {
    AddImage(object, frame, {1, 1, 1, 1}, true).preserveAspect = false;
    engine::Button& button = object.AddComponent<engine::Button>();
    button.colors.pressedColor = {0.72f, 0.72f, 0.72f, 1.f};
    button.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.75f};
    button.colors.fadeDuration = 0.05f;
    return button;
}

// The arrow starts hidden, and the caller keeps its controller rather than the picture.
TutorialArrowController& Arrow(GameObject& parent, Vector2 offset) {
    Image& arrow = Picture(parent, "Tutorial Arrow", Art("arrow.svg"), kTop, offset, {90, 100});
    auto& controller = arrow.gameObject().AddComponent<TutorialArrowController>();
    arrow.gameObject().SetActive(false);
    return controller;
}

/// A dark, partly filled cover in the shape of `shape` (cooldowns, reloads, missing apples).
Image& Overlay(GameObject& parent, const std::string& name, const char* shape, Image::FillMethod method, int origin,
               Vector2 size, Vector2 offset = {0, 0}, Color color = kShade) {
    GameObject& object = Ui(parent, name, kCenter, offset, size);
    Image& image = AddImage(object, Art(shape), color);
    // The cover has to match the given size exactly, so the aspect that AddImage keeps for sprites
    // is dropped. With an amount of 0 nothing is covered at first.
    image.preserveAspect = false;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.fillAmount = 0.f;
    return image;
}

// With forced expansion off, the slots keep the given spacing and gather at the aligned corner
// instead of spreading over the whole row.
engine::HorizontalOrVerticalLayoutGroup& Row(GameObject& object, float spacing, engine::TextAnchor alignment) {
    auto& row = object.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.childAlignment = alignment;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    return row;
}

// ---- the panels ----

BuyDinoButton& MakeBuyDinoButton(GameObject& row, int index) {
    // Slots are counted from 0 but named from 1: index 0 makes "Buy Dino Button 1".
    GameObject& root = Slot(row, "Buy Dino Button " + std::to_string(index + 1), {170, 210});
    BuyDinoButton& slot = root.AddComponent<BuyDinoButton>();
    slot.view.button = &MakeButton(root, Art("buy_button.svg"));
    slot.view.animation = &root.AddComponent<PopAnimation>();
    slot.view.iconImage = &Picture(root, "Icon", {}, kTop, {0, -14}, {138, 138});
    // The offset of 22 lays the cover over the icon: on a button 210 high, an icon 138 high that
    // starts 14 below the top has its centre 105 - 14 - 69 = 22 above the middle.
    slot.view.fillImage = &Overlay(root, "Cooldown", "overlay_rounded.svg", Image::FillMethod::Radial360, Image::RadialTop, {138, 138}, {0, 22});
    // At 158 by 198 on a button of 170 by 210, this cover leaves a rim of 6 on each side. It is
    // made after the icon and before the cost, so it shades the icon but not the price.
    slot.view.appleFillImage = &Overlay(root, "Apple Fill", "overlay_button.svg", Image::FillMethod::Vertical, Image::OriginTop, {158, 198},
                                        {0, 0}, {0.1f, 0.05f, 0.02f, 0.45f});
    GameObject& cost = Ui(root, "Cost", kBottom, {0, 8}, {150, 50});
    slot.view.appleIcon = &Picture(cost, "Apple", Art("apple.svg"), kLeft, {14, 0}, {44, 44}).gameObject();
    slot.view.appleCountText = &Label(cost, "Apple Count", "0", 40, kLeft, {60, 2}, {80, 50}, engine::TextAlign::Left);
    // The lock lies over the middle of the cost row, so it must not show from the start; the fire
    // mark begins hidden too.
    slot.view.gateLockIcon = &Picture(root, "Lock", Art("lock.svg"), kBottom, {0, 6}, {54, 54}).gameObject();
    slot.view.gateLockIcon->SetActive(false);
    slot.view.fireSkillIcon = &Picture(root, "Fire", Art("fire.svg"), kTopRight, {-6, -6}, {46, 46}).gameObject();
    slot.view.fireSkillIcon->SetActive(false);
    slot.view.tutorialArrow = &Arrow(root, {0, 110});
    return slot;
}

BuyDinosPanel& MakeBuyDinosPanel(GameObject& canvas) {
    // Five buttons of 170 and four gaps of 14 make 906. The numbers repeat the slot size and the
    // spacing passed to Row, so a change to one of them has to be made in each place.
    GameObject& row = Ui(canvas, "Buy Dinos Panel", kBottomLeft, {24, 20}, {5 * 170 + 4 * 14, 210});
    Row(row, 14, engine::TextAnchor::LowerLeft);
    BuyDinosPanel& panel = row.AddComponent<BuyDinosPanel>();
    for (int i = 0; i < IngameHudBuilder::kBuySlots; ++i) panel.view.buyButtons.push_back(&MakeBuyDinoButton(row, i));
    // The pointers are already in the view, so the panel can still reach the slots while they are
    // hidden.
    for (BuyDinoButton* button : panel.view.buyButtons) button->gameObject().SetActive(false);
    return panel;
}

ShotButton& MakeShotButton(GameObject& row, int index) {
    GameObject& root = Slot(row, "Shot Button " + std::to_string(index + 1), {170, 170});
    ShotButton& slot = root.AddComponent<ShotButton>();
    slot.view.button = &MakeButton(root, Art("shot_button.svg"));
    slot.view.animation = &root.AddComponent<PopAnimation>();
    slot.view.iconImage = &Picture(root, "Icon", {}, kCenter, {0, 0}, {120, 120});
    // At 150 the round cover reaches 15 past the icon of 120 on each side and leaves a rim of 10
    // on the button of 170.
    slot.view.fillImage = &Overlay(root, "Reload", "overlay_round.svg", Image::FillMethod::Radial360, Image::RadialTop, {150, 150});
    slot.view.tutorialArrow = &Arrow(root, {0, 110});
    return slot;
}

ShotsPanel& MakeShotsPanel(GameObject& canvas) {
    // Three buttons and two gaps make 3 * 170 + 2 * 14 = 538. The offset of -24 mirrors the 24 of
    // the dino row at the other corner.
    GameObject& row = Ui(canvas, "Shots Panel", kBottomRight, {-24, 20}, {3 * 170 + 2 * 14, 170});
    Row(row, 14, engine::TextAnchor::LowerRight);
    ShotsPanel& panel = row.AddComponent<ShotsPanel>();
    for (int i = 0; i < IngameHudBuilder::kShotSlots; ++i) panel.view.shotButtons.push_back(&MakeShotButton(row, i));
    return panel;
}

SpellButton& MakeSpellButton(GameObject& column, int index) {
    GameObject& root = Slot(column, "Spell Button " + std::to_string(index + 1), {140, 140});
    SpellButton& slot = root.AddComponent<SpellButton>();
    // The spell slot holds a ButtonController around the engine button, while the dino and shot
    // slots hold the engine button directly.
    auto& controller = root.AddComponent<ButtonController>();
    controller.view.button = &MakeButton(root, Art("spell_button.svg"));
    slot.view.button = &controller;
    slot.view.animation = &root.AddComponent<PopAnimation>();
    slot.view.iconImage = &Picture(root, "Icon", {}, kCenter, {0, 0}, {100, 100});
    slot.view.fillImage = &Overlay(root, "Effect Running", "overlay_rounded.svg", Image::FillMethod::Vertical, Image::OriginTop, {124, 124});
    // The badge and its count stick out 8 past the corner. They come after the icon and the cover,
    // so the number stays readable while the cover is filled.
    Picture(root, "Count Badge", Art("badge.svg"), kTopRight, {8, 8}, {58, 58});
    slot.view.spellCountText = &Label(root, "Count", "0", 34, kTopRight, {8, 10}, {58, 58});
    // This arrow goes to the left of the button, because the space above belongs to the next spell
    // in the column.
    slot.view.tutorialArrow = &Arrow(root, {-120, -20});
    root.SetActive(false);
    return slot;
}

SpellsPanel& MakeSpellsPanel(GameObject& canvas) {
    // The shots row below ends at 20 + 170 = 190, so starting at 210 leaves a gap of 20. The
    // height is 3 * 140 + 2 * 16 = 452.
    GameObject& column = Ui(canvas, "Spells Panel", kBottomRight, {-24, 210}, {140, 3 * 140 + 2 * 16});
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 16;
    // Aligned to the bottom, so a column with few spells showing sits just above the shot buttons.
    layout.childAlignment = engine::TextAnchor::LowerRight;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    SpellsPanel& panel = column.AddComponent<SpellsPanel>();
    for (int i = 0; i < IngameHudBuilder::kSpellSlots; ++i)
        panel.view.spellButtons.push_back(&MakeSpellButton(column, i));
    return panel;
}

AppleTreePanel& MakeAppleTreePanel(GameObject& canvas) {
    GameObject& root = Ui(canvas, "Apple Tree Panel", kTopLeft, {24, -20}, {470, 150});
    AddImage(root, Art("panel.svg")).preserveAspect = false;
    AppleTreePanel& panel = root.AddComponent<AppleTreePanel>();
    Image& apple = Picture(root, "Apple Icon", Art("apple.svg"), kLeft, {14, 4}, {112, 112});
    RectTransform::Of(apple.gameObject()).pivot = {0.5f, 0.5f};
    RectTransform::Of(apple.gameObject()).anchoredPosition.x += 56.f;
    panel.appleIcon = &apple.gameObject();
    panel.applePop = &apple.gameObject().AddComponent<PopAnimation>();
    panel.applePop->strength = 0.4f;
    GameObject& counter = Ui(root, "Counter", kLeft, {130, 14}, {200, 70});
    RectTransform::Of(counter).pivot = {0.5f, 0.5f};
    RectTransform::Of(counter).anchoredPosition.x += 100.f;
    panel.countPop = &counter.AddComponent<PopAnimation>();
    panel.countPop->strength = 0.15f;
    panel.currentAppleCountText =
        &Label(counter, "Apple Count", "0", 64, kLeft, {0, 0}, {100, 70}, engine::TextAlign::Right);
    panel.maxAppleCountText =
        &Label(counter, "Apple Limit", "/0", 40, kLeft, {104, -6}, {100, 60}, engine::TextAlign::Left, {1, 0.9f, 0.7f, 1});
    panel.levelText = &Label(root, "Level", "", 30, kLeft, {134, -44}, {200, 40}, engine::TextAlign::Left,
                             {0.85f, 1.f, 0.7f, 1.f});

    GameObject& upgrade = Ui(root, "Upgrade Button", kRight, {-14, 0}, {120, 124});
    panel.upgradeButton = &MakeButton(upgrade, Art("upgrade_button.svg"));
    panel.buttonIcon = &Picture(upgrade, "Icon", Art("upgrade.svg"), kTop, {0, -10}, {70, 70});
    panel.upgradeIcon = &panel.buttonIcon->gameObject();
    GameObject& cost = Ui(upgrade, "Cost", kBottom, {0, 6}, {110, 40});
    Picture(cost, "Apple", Art("apple.svg"), kLeft, {6, 0}, {32, 32});
    panel.upgradeCostText = &Label(cost, "Upgrade Cost", "", 30, kLeft, {40, 0}, {70, 40}, engine::TextAlign::Left);
    return panel;
}

StarTimerPanel& MakeStarTimerPanel(GameObject& canvas) {
    GameObject& root = Ui(canvas, "Star Timer Panel", kTop, {0, -22}, {640, 110});
    AddImage(root, Art("timer_frame.svg")).preserveAspect = false;
    StarTimerPanel& panel = root.AddComponent<StarTimerPanel>();
    // The last star ends at 20 + 128 + 64 = 212, so the bar starts 8 after it. It ends at 220 +
    // 396 = 616, which leaves 24 of the frame's 640.
    GameObject& bar = Ui(root, "Bar", kLeft, {220, 0}, {396, 36});
    AddImage(bar, {}, {0.12f, 0.08f, 0.05f, 0.9f});
    GameObject& fill = Stretched(bar, "Time Left", 4.f);
    Image& fillImage = AddImage(fill, {}, {1.f, 0.82f, 0.2f, 1.f});
    // With its origin at the left, the fill loses its right end first as the amount drops.
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.fillOrigin = Image::OriginLeft;
    panel.view.timeFill = &fillImage;
    // The mark is 48 high on a bar of 36, so it stands out 6 above and below. It starts in the
    // middle of the bar.
    GameObject& mark = Ui(bar, "Three Star Mark", {0.5f, 0.5f}, {0, 0}, {34, 48});
    AddImage(mark, Art("star_mark.svg"));
    panel.view.threeStarMark = &RectTransform::Of(mark);
    // The step of 64 equals a star's width, so the stars stand edge to edge at 20, 84 and 148, and
    // their order in the view runs from left to right.
    for (int i = 0; i < 3; ++i)
        panel.view.stars.push_back(&Picture(root, "Star " + std::to_string(i + 1), Art("star.svg"), kLeft,
                                            {20.f + 64.f * static_cast<float>(i), 0}, {64, 64}));
    return panel;
}

/// Under the star timer: which level this is, "Fernwood  Level 1-3".
LevelBadge& MakeLevelBadge(GameObject& canvas) {
    GameObject& root = Ui(canvas, "Level Badge", kTop, {0, -138}, {460, 58});
    AddImage(root, Art("panel.svg")).preserveAspect = false;
    LevelBadge& badge = root.AddComponent<LevelBadge>();
    badge.view.islandName = &Label(root, "Island Name", "", 32, kLeft, {22, 2}, {220, 50}, engine::TextAlign::Left);
    badge.view.levelName = &Label(root, "Level Name", "", 32, kRight, {-22, 2}, {210, 50}, engine::TextAlign::Right,
                                  {1.f, 0.86f, 0.42f, 1.f});
    badge.view.islandName->overflow = Text::Overflow::Shrink;
    badge.view.levelName->overflow = Text::Overflow::Shrink;
    return badge;
}

HudScreen& MakeHudScreen(GameObject& canvas) {
    GameObject& root = Stretched(canvas, "Hud Screen");
    HudScreen& screen = root.AddComponent<HudScreen>();
    GameObject& pause = Ui(root, "Pause Button", kTopRight, {-24, -20}, {120, 120});
    screen.view.pauseButton = &MakeButton(pause, Art("pause_button.svg"));
    // No backdrop: the captions slide out one by one and leave nothing behind.
    GameObject& captions = Ui(root, "Level Caption Panel", kTopLeft, {24, -190}, {620, 150});
    screen.view.levelCaptionPanel = &captions;
    // Dark ink: the captions sit over the sky.
    constexpr Color kInk{0.22f, 0.12f, 0.05f, 1.f};
    screen.view.islandCaption =
        &Label(captions, "Island Caption", "", 36, kTopLeft, {16, -6}, {600, 44}, engine::TextAlign::Left, kInk);
    screen.view.levelCaption =
        &Label(captions, "Level Caption", "", 36, kTopLeft, {16, -52}, {600, 44}, engine::TextAlign::Left, kInk);
    screen.view.dropTableCaption =
        &Label(captions, "Drop Table Caption", "", 30, kTopLeft, {16, -98}, {600, 40}, engine::TextAlign::Left, kInk);
    // HudScreen switches the panel on in ShowLevelStartInfos, once the texts are set.
    captions.SetActive(false);
    return screen;
}

EggInDangerNotifier& MakeEggWarning(GameObject& canvas) {
    GameObject& root = Ui(canvas, "Egg In Danger", kLeft, {24, 40}, {190, 190});
    // The component sits on the root, which stays active; Show switches just the warning child
    // below it.
    EggInDangerNotifier& notifier = root.AddComponent<EggInDangerNotifier>();
    notifier.fadeOutTimer.duration = IngameHudBuilder::kEggWarningSeconds;
    GameObject& warning = Stretched(root, "Warning");
    notifier.pulseGroup = &warning.AddComponent<engine::CanvasGroup>();
    // The warning lies over the battlefield, and taps have to pass through it to the touch panel.
    notifier.pulseGroup->blocksRaycasts = false;
    AddImage(warning, Art("egg_warning.svg"));
    notifier.warning = &warning;
    warning.SetActive(false);
    return notifier;
}

VignetteController& MakeVignette(GameObject& canvas) {
    GameObject& root = Stretched(canvas, "Damage Vignette Controller");
    VignetteController& vignette = root.AddComponent<VignetteController>();
    GameObject& picture = Stretched(root, "Vignette");
    // The picture starts with alpha 0 as well as switched off, so activating it alone shows
    // nothing yet. Dropping the aspect lets it reach all four edges of the screen.
    Image& image = AddImage(picture, Art("vignette.svg"), {1, 1, 1, 0});
    image.preserveAspect = false;
    vignette.image = &image;
    picture.SetActive(false);
    return vignette;
}

// `label` is a key of the "hud" table.
ButtonController& MenuButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 offset,
                             Vector2 size = {440, 96}) {
    GameObject& root = Ui(parent, name, kTop, offset, size);
    ButtonController& controller = root.AddComponent<ButtonController>();
    controller.view.button = &MakeButton(root, Art("menu_button.svg"));
    controller.view.label = &Label(root, "Label", "", 40, kCenter, {0, 3}, {size.x - 40, size.y},
                                   engine::TextAlign::Center, {0.33f, 0.17f, 0.06f, 1.f});
    LocalizedText::Attach(*controller.view.label, "hud", label);
    return controller;
}

ToggleController& MenuToggle(GameObject& parent, const std::string& name, const std::string& label, Vector2 offset) {
    GameObject& root = Ui(parent, name, kTop, offset, {440, 80});
    AddImage(root, {}, {0, 0, 0, 0}, true);
    LocalizedText::Attach(Label(root, "Label", "", 36, kLeft, {20, 0}, {280, 80}, engine::TextAlign::Left), "hud", label);
    Image& box = Picture(root, "Box", Art("toggle_off.svg"), kRight, {-20, 0}, {120, 64});
    Image& check = Picture(box.gameObject(), "On", Art("toggle_on.svg"), kCenter, {0, 0}, {120, 64});
    engine::Toggle& toggle = root.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    ToggleController& controller = root.AddComponent<ToggleController>();
    controller.view.toggle = &toggle;
    return controller;
}

DebugPauseScreen& MakePauseScreen(engine::Scene& scene) {
    GameObject& canvasObject = scene.CreateGameObject("Pause Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    // Above the HUD, below the result screen.
    canvas.sortOrder = 40;
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {IngameHudBuilder::kReferenceWidth, IngameHudBuilder::kReferenceHeight};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    GameObject& root = Stretched(canvasObject, "Pause Screen");
    // Dims the battle and keeps taps from reaching the HUD below.
    AddImage(root, {}, {0.02f, 0.03f, 0.08f, 0.62f}, true);
    DebugPauseScreen& screen = root.AddComponent<DebugPauseScreen>();
    GameObject& panel = Ui(root, "Panel", kCenter, {0, 0}, {560, 880});
    AddImage(panel, Art("pause_panel.svg")).preserveAspect = false;
    LocalizedText::Attach(Label(panel, "Title", "", 64, kTop, {0, -30}, {500, 80}), "hud", "pause.title");
    screen.view.resumeButton = &MenuButton(panel, "Resume Button", "pause.resume", {0, -150});
    screen.view.restartButton = &MenuButton(panel, "Restart Button", "pause.restart", {0, -254});
    screen.view.worldMapButton = &MenuButton(panel, "World Map Button", "pause.world-map", {0, -358});
    screen.view.musicToggle = &MenuToggle(panel, "Music Toggle", "pause.music", {0, -466});
    screen.view.soundToggle = &MenuToggle(panel, "Sound Toggle", "pause.sound", {0, -546});
    screen.view.settingsButton = &MenuButton(panel, "Settings Button", "pause.settings", {0, -636});
    GameObject& cheats = Ui(panel, "Win Lose Cheat Buttons", kTop, {0, -750}, {460, 100});
    screen.view.winLoseCheatButtons = &cheats;
    screen.view.winButton = &MenuButton(cheats, "Win Button", "pause.win", {-115, 0}, {210, 90});
    screen.view.loseButton = &MenuButton(cheats, "Lose Button", "pause.lose", {115, 0}, {210, 90});
    root.SetActive(false);
    return screen;
}

} // namespace

IngameHud IngameHudBuilder::Build(engine::Scene& scene, const engine::Ref<RootConfig>& rootConfig,
                                  CameraController* camera) {
    IngameHud hud;
    GameObject& canvasObject = scene.CreateGameObject("HUD");
    hud.canvas = &canvasObject.AddComponent<engine::Canvas>();
    hud.canvas->sortOrder = 10;
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    // First, so every button lies on top of it.
    GameObject& touchSurface = Stretched(canvasObject, "Touch Panel");
    AddImage(touchSurface, {}, {0, 0, 0, 0}, true);
    hud.touchPanel = &touchSurface.AddComponent<TouchPanel>();
    hud.touchPanel->cameraController = camera;

    // Below the buttons: the flash reddens the battlefield, the controls stay clear.
    hud.vignette = &MakeVignette(canvasObject);
    hud.appleTreePanel = &MakeAppleTreePanel(canvasObject);
    hud.starTimerPanel = &MakeStarTimerPanel(canvasObject);
    MakeLevelBadge(canvasObject).UpdateModel(rootConfig.get());
    hud.buyDinosPanel = &MakeBuyDinosPanel(canvasObject);
    hud.shotsPanel = &MakeShotsPanel(canvasObject);
    hud.spellsPanel = &MakeSpellsPanel(canvasObject);
    hud.eggInDanger = &MakeEggWarning(canvasObject);
    hud.hudScreen = &MakeHudScreen(canvasObject);
    HudKeyBindings& keys = canvasObject.AddComponent<HudKeyBindings>();
    keys.buyDinosPanel = hud.buyDinosPanel;
    keys.shotsPanel = hud.shotsPanel;
    keys.spellsPanel = hud.spellsPanel;

    GameObject& hints = Stretched(canvasObject, "Hints");
    hud.hints = &hints.AddComponent<HintsController>();
    ShotsPanel* shots = hud.shotsPanel;
    SpellsPanel* spells = hud.spellsPanel;
    hud.hints->view.showShotsArrow = [shots](bool isShown) { shots->ShowHintArrow(isShown); };
    hud.hints->view.showSpellsArrow = [spells](bool isShown) { spells->ShowHintArrow(isShown); };
    hud.hints->view.buyDinosPanel = hud.buyDinosPanel;
    hud.spellsPanel->view.hintsController = hud.hints;
    hud.tutorial = &TutorialHudBuilder::Build(scene, canvasObject, hud, camera);

    hud.pauseScreen = &MakePauseScreen(scene);
    GameObject& manager = scene.CreateGameObject("Ingame Screen Manager");
    hud.screenManager = &manager.AddComponent<IngameScreenManager>();
    hud.screenManager->rootConfig = rootConfig;
    hud.screenManager->pauseScreen = hud.pauseScreen;
    return hud;
}

} // namespace fern
