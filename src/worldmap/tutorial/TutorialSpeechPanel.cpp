#include "worldmap/tutorial/TutorialSpeechPanel.h"

#include "battle_ui/HeroDialogController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "worldmap/tutorial/MetagameTutorialConfig.h"

namespace fern {

void TutorialSpeechPanel::Show(const MetagameTutorialSpeakerConfig* speaker, Model model) {
    gameObject().SetActive(true);
    if (view.portrait) {
        view.portrait->sprite = speaker ? speaker->portrait : engine::SpriteRef{};
        view.portrait->gameObject().SetActive(speaker && !speaker->portrait.IsEmpty());
    }
    if (view.speakerName) view.speakerName->SetText(speaker ? speaker->SpeakerName() : std::string());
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
