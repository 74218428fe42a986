#include "battle_ui/HudScreen.h"

#include "engine/ui/windows/WindowsManager.h"

#include "battle/IngameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

void HudScreen::ShowLevelStartInfos(const std::string& islandName, const std::string& levelName,
                                    const std::string& dropTableName) {
    isShowingLevelStartInfos = true;
    islandCaption = islandName;
    levelCaption = levelName;
    dropTableCaption = dropTableName;
    if (view.islandCaption) view.islandCaption->SetText(islandName);
    if (view.levelCaption) view.levelCaption->SetText(levelName);
    if (view.dropTableCaption) view.dropTableCaption->SetText(dropTableName);
    if (view.levelCaptionPanel) view.levelCaptionPanel->SetActive(true);
    // Placing the captions for time 0 right away keeps them from showing at their resting place
    // before the first Update.
    captionTime = 0.f;
    PlaceCaptions();
}

void HudScreen::HideStartLevelInfos() {
    isShowingLevelStartInfos = false;
    captionTime = -1.f;
    if (view.levelCaptionPanel) view.levelCaptionPanel->SetActive(false);
}

void HudScreen::OnPauseButton() { IngameEvents::PauseGame(!isPaused); }

void HudScreen::HandleEvent(IngameEvent& ingameEvent) {
    if (auto* pause = dynamic_cast<PauseGameAction*>(&ingameEvent)) isPaused = pause->paused;
}

void HudScreen::OnEnable() {
    IngameEventListenerComponent::OnEnable();
    Listen(true);
}

void HudScreen::OnDisable() {
    Listen(false);
    IngameEventListenerComponent::OnDisable();
}

void HudScreen::Listen(bool listen) {
    // Update calls this every frame, so a repeated request has to end here, or the action would be
    // added again and run several times per press.
    if (!view.pauseButton || listen == isListening) return;
    isListening = listen;
    if (listen)
        view.pauseButton->onClick.Add([this] { OnPauseButton(); }, this);
    else
        view.pauseButton->onClick.Remove(this);
}

void HudScreen::Update() {
    // The scene wires the view after the component was enabled.
    Listen(true);
    // The desktop's pause key does what the pause button does.
    using engine::Input;
    using engine::KeyCode;
    const bool windowHasBack = view.windows && (view.windows->HasWindow() || view.windows->IsTransitioning());
    if (!windowHasBack &&
        (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::GamepadStart) || Input::GetKeyDown(KeyCode::GamepadBack)))
        OnPauseButton();
    if (captionTime < 0.f) return;
    captionTime += engine::Time::deltaTime();
    PlaceCaptions();
    if (captionTime > kCaptionStay + 1.f) captionTime = -1.f;
}

void HudScreen::PlaceCaptions() {
    if (!view.levelCaptionPanel) return;
    engine::Text* captions[3] = {view.islandCaption, view.levelCaption, view.dropTableCaption};
    // The resting places are read once, before the first shift. Reading them later would take a
    // shifted position for the resting one.
    if (!hasRest) {
        panelRestX = engine::RectTransform::Of(*view.levelCaptionPanel).anchoredPosition.x;
        for (int i = 0; i < 3; ++i)
            if (captions[i]) captionRestX[i] = engine::RectTransform::Of(captions[i]->gameObject()).anchoredPosition.x;
        hasRest = true;
    }
    // In from 500 to the left with a bounce over a second; after the stay each caption leaves
    // 1000 to the left over a second.
    float in = engine::Easing::Evaluate(engine::Ease::OutBounce, captionTime);
    engine::RectTransform::Of(*view.levelCaptionPanel).anchoredPosition.x = panelRestX - 500.f * (1.f - in);
    // A captionTime of 6.5 s gives 0.5, which puts each caption 500 to the left of its resting
    // place.
    float out = captionTime > kCaptionStay ? captionTime - kCaptionStay : 0.f;
    for (int i = 0; i < 3; ++i)
        if (captions[i])
            engine::RectTransform::Of(captions[i]->gameObject()).anchoredPosition.x =
                captionRestX[i] - 1000.f * engine::Easing::Evaluate(engine::Ease::Linear, out);
}

} // namespace fern
