#include "battle_ui/TutorialHudBuilder.h"

#include <string>

#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BlendeController.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/IngameHudBuilder.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/StarTimerPanel.h"
#include "battle_ui/TutorialArrowController.h"
#include "battle_ui/TutorialController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

/// A UI child pinned to `anchor` of its parent.
GameObject& Pinned(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    RectTransform::Of(object).PinTo(anchor, offset, size);
    return object;
}

Image& Sprite(GameObject& object, const std::string& path, bool keepAspect = true) {
    Image& image = object.AddComponent<Image>();
    image.sprite = engine::SpriteRef{path};
    image.raycastTarget = false;
    image.preserveAspect = keepAspect;
    return image;
}

/// An arrow of the HUD's arrow art, turned by `degrees` (0 points down).
TutorialArrowController& MoveArrow(GameObject& canvas, const std::string& name, Vector2 anchor, Vector2 offset,
                                   float degrees) {
    GameObject& object = Pinned(canvas, name, anchor, offset, {130, 144});
    Sprite(object, "ui/hud/arrow.svg");
    object.transform().SetLocalRotation(degrees);
    auto& arrow = object.AddComponent<TutorialArrowController>();
    object.SetActive(false);
    return arrow;
}

/// A glowing frame a little larger than `panel`, drawn over it.
BlendeController& Blende(GameObject& panel, const std::string& name) {
    GameObject& object = panel.scene().CreateGameObject(name, &panel.transform());
    RectTransform::Of(object).Stretch(-18.f);
    BlendeController& blende = object.AddComponent<BlendeController>();
    blende.view.frame = &Sprite(object, "ui/tutorial/glow_frame.svg", false);
    object.SetActive(false);
    return blende;
}

HeroDialogController& MakeHeroDialog(engine::Scene& scene, int sortOrder) {
    GameObject& canvasObject = scene.CreateGameObject("Tutorial Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortOrder = sortOrder;
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {IngameHudBuilder::kReferenceWidth, IngameHudBuilder::kReferenceHeight};
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    GameObject& root = canvasObject.scene().CreateGameObject("Hero Dialog", &canvasObject.transform());
    RectTransform::Of(root).Stretch(0.f);
    HeroDialogController& dialog = root.AddComponent<HeroDialogController>();
    dialog.view.canvas = &canvas;
    dialog.view.heroXOffset = 140.f;

    // The veil is the background button's surface: it catches taps only while it is a raycast
    // target, which the dialog sets exactly when it blocks the battle's input.
    GameObject& veil = root.scene().CreateGameObject("Dialog Background", &root.transform());
    RectTransform::Of(veil).Stretch(0.f);
    Image& veilImage = veil.AddComponent<Image>();
    veilImage.color = {0.02f, 0.03f, 0.08f, 0.f};
    auto& button = veil.AddComponent<engine::Button>();
    button.transition = engine::Button::Transition::None;
    dialog.view.darkenBackgroundImage = &veilImage;
    dialog.view.backgroundButton = &button;
    veil.SetActive(false);

    // Pinned to the left edge at mid height; its x follows the hero.
    GameObject& bubble = Pinned(root, "Speech Bubble", {0.f, 0.5f}, {0, 10}, {640, 300});
    RectTransform::Of(bubble).pivot = {0.5f, 0.f};
    Sprite(bubble, "ui/tutorial/speech_bubble.svg", false);
    dialog.view.bubble = &bubble;
    dialog.view.speechBubbleAnimation = &bubble.AddComponent<PopAnimation>();
    dialog.view.speechBubbleAnimation->strength = 0.12f;
    GameObject& label = Pinned(bubble, "Text", {0.5f, 1.f}, {0, -22}, {560, 196});
    RectTransform::Of(label).pivot = {0.5f, 1.f};
    engine::Text& text = label.AddComponent<engine::Text>();
    text.fontSize = 40.f;
    text.fontWeight = engine::FontWeight::Bold;
    text.alignment = engine::TextAlign::Center;
    text.overflow = engine::Text::Overflow::Wrap;
    text.color = {0.33f, 0.17f, 0.06f, 1.f};
    text.raycastTarget = false;
    dialog.view.text = &text;
    Sprite(Pinned(bubble, "More", {1.f, 0.f}, {-70, 78}, {80, 40}), "ui/tutorial/tap_hint.svg");
    bubble.SetActive(false);
    return dialog;
}

} // namespace

HeroDialogController& TutorialHudBuilder::BuildSpeechBubble(engine::Scene& scene, int sortOrder) {
    return MakeHeroDialog(scene, sortOrder);
}

TutorialController& TutorialHudBuilder::Build(engine::Scene& scene, engine::GameObject& hudCanvas, const IngameHud& hud,
                                              CameraController* camera) {
    GameObject& object = scene.CreateGameObject("Tutorial", &hudCanvas.transform());
    RectTransform::Of(object).Stretch(0.f);
    TutorialController& tutorial = object.AddComponent<TutorialController>();
    TutorialController::View& view = tutorial.view;
    view.hintsController = hud.hints;
    view.dinosPanel = hud.buyDinosPanel;
    view.shotsPanel = hud.shotsPanel;
    view.spellsPanel = hud.spellsPanel;
    view.camera = camera;
    view.moveToFrontOfEggArrow = &MoveArrow(object, "Move To Front Of Egg Arrow", {0.f, 0.5f}, {330, 40}, 0.f);
    view.moveRightTowardsTheGateArrow = &MoveArrow(object, "Move Right Arrow", {1.f, 0.5f}, {-150, 40}, 90.f);
    view.moveLeftArrow = &MoveArrow(object, "Move Left Arrow", {0.f, 0.5f}, {150, 40}, -90.f);
    if (hud.appleTreePanel) view.appleTreeBlende = &Blende(hud.appleTreePanel->gameObject(), "Apple Tree Blende");
    if (hud.starTimerPanel) view.starTimerBlende = &Blende(hud.starTimerPanel->gameObject(), "Star Timer Blende");
    view.heroDialog = &MakeHeroDialog(scene, kDialogSortOrder);
    return tutorial;
}

} // namespace fern
