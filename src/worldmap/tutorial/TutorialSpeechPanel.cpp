#include "worldmap/tutorial/TutorialSpeechPanel.h"


#include "battle_ui/HeroDialogController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

namespace {

/// Room above the bubble at the top of the screen for the speaker's name.
constexpr float kNameRoom = 50.f;

/// Pins `object` by its bottom edge `distance` above the screen's bottom, or by its top edge
/// that far (and the name's room) below the top.
void StandAt(engine::GameObject* object, bool top, float distance) {
    if (!object) return;
    engine::RectTransform& rect = engine::RectTransform::Of(*object);
    rect.anchorMin.y = rect.anchorMax.y = rect.pivot.y = top ? 1.f : 0.f;
    rect.anchoredPosition.y = top ? -(distance + kNameRoom) : distance;
}

} // namespace

void TutorialSpeechPanel::Show(const MetagameTutorialSpeakerConfig* speaker, Model model) {
    gameObject().SetActive(true);
    StandAt(view.dialog ? view.dialog->view.bubble : nullptr, model.atTop, kEdgeDistance);
    StandAt(view.portrait ? &view.portrait->gameObject() : nullptr, model.atTop, kEdgeDistance);
    if (view.portrait) {
        view.portrait->sprite = speaker ? speaker->portrait : engine::SpriteRef{};
        view.portrait->gameObject().SetActive(speaker && !speaker->portrait.IsEmpty());
    }
    const std::string name = speaker ? speaker->SpeakerName() : std::string();
    if (view.speakerName) view.speakerName->SetText(name);
    if (view.speakerPlate) view.speakerPlate->SetActive(!name.empty());
    if (!view.dialog) return;
    HeroDialogController::Model dialog;
    dialog.text = std::move(model.text);
    dialog.moreText = std::move(model.moreText);
    dialog.blockInput = model.blockInput;
    dialog.transparentBackground = model.transparentBackground;
    dialog.onClose = std::move(model.onClose);
    dialog.autoContinueDelay = model.autoContinueDelay;
    view.dialog->Show(true, std::move(dialog));
}

void TutorialSpeechPanel::Hide() {
    if (view.dialog) view.dialog->Hide();
    if (view.portrait) view.portrait->gameObject().SetActive(false);
}

bool TutorialSpeechPanel::IsOpen() const { return view.dialog && view.dialog->IsOpen(); }

bool TutorialSpeechPanel::AcceptsTap() const { return view.dialog && view.dialog->AcceptsTap(); }

void TutorialSpeechPanel::Tap() {
    if (view.dialog && view.dialog->view.backgroundButton) view.dialog->view.backgroundButton->Press();
}

} // namespace fern
