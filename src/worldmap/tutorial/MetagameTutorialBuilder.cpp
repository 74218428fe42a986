#include "worldmap/tutorial/MetagameTutorialBuilder.h"

#include "battle_ui/HeroDialogController.h"
#include "battle_ui/TutorialHudBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/MainUIController.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/tutorial/MetagameTutorialController.h"
#include "worldmap/tutorial/MetagameTutorialTopics.h"
#include "worldmap/tutorial/TutorialSpeechPanel.h"

namespace fern {

namespace {

using engine::GameObject;
using engine::RectTransform;

TutorialSpeechPanel& BuildSpeechPanel(engine::Scene& scene) {
    HeroDialogController& dialog = TutorialHudBuilder::BuildSpeechBubble(scene, MetagameTutorialBuilder::kSpeechPanelSortOrder);
    GameObject& root = dialog.gameObject();
    // No hero on the map: the bubble and the speaker beside it are placed by the panel for
    // each dialog (TutorialSpeechPanel::Place).
    GameObject& bubble = *dialog.view.bubble;
    GameObject& portraitObject = scene.CreateGameObject("Speaker", &root.transform());
    engine::Image& portrait = portraitObject.AddComponent<engine::Image>();
    portrait.preserveAspect = true;
    portrait.raycastTarget = false;
    portraitObject.SetActive(false);

    // The name on a dark plate, readable over the map and over a window's title.
    GameObject& plate = scene.CreateGameObject("Speaker Plate", &bubble.transform());
    // Placed with the bubble (TutorialSpeechPanel::Place).
    engine::Image& plateImage = plate.AddComponent<engine::Image>();
    plateImage.sprite = engine::SpriteRef{"worldmap/plate.svg"};
    plateImage.raycastTarget = false;
    GameObject& nameObject = scene.CreateGameObject("Speaker Name", &plate.transform());
    RectTransform::Of(nameObject).PinTo({0.5f, 0.5f}, {0.f, 0.f}, {180.f, 46.f});
    engine::Text& name = nameObject.AddComponent<engine::Text>();
    name.fontSize = 34.f;
    name.fontWeight = engine::FontWeight::Bold;
    name.alignment = engine::TextAlign::Center;
    name.color = {1.f, 0.97f, 0.88f, 1.f};
    name.raycastTarget = false;

    TutorialSpeechPanel& panel = root.AddComponent<TutorialSpeechPanel>();
    panel.view.dialog = &dialog;
    panel.view.portrait = &portrait;
    panel.view.speakerName = &name;
    panel.view.speakerPlate = &plate;
    return panel;
}

} // namespace

MetagameTutorialController& MetagameTutorialBuilder::Build(engine::Scene& scene, WorldMapController& worldMap) {
    GameObject& object = scene.CreateGameObject("Metagame Tutorial");
    auto& controller = object.AddComponent<MetagameTutorialController>();
    const WorldMapController::View& map = worldMap.view;
    controller.view.speechPanel = &BuildSpeechPanel(scene);
    controller.view.camera = map.cameraController;
    controller.view.levelDots = map.levelDotsPanel;
    controller.view.islandsController = map.islandsController;
    if (map.mainUIController) {
        controller.view.mainButtonsPanel = map.mainUIController->view.mainButtonsPanel;
        controller.view.playerResourcesPanel = map.mainUIController->view.playerResourcesPanel;
    }
    controller.view.windowsManager = map.windowsManager;
    if (map.windowsManager && map.windowsManager->windows.deckSelectionWindow)
        controller.view.deckSelectionBoosterHintArrow = map.windowsManager->windows.deckSelectionWindow->view.boosterHintArrow;
    auto& topics = object.AddComponent<MetagameTutorialTopics>();
    topics.rootConfig = worldMap.config.rootConfig;
    topics.worldMap = &worldMap;
    topics.tutorialController = &controller;
    return controller;
}

} // namespace fern
