#include "battle_ui/ButtonController.h"

#include "battle_ui/TutorialArrowController.h"
#include "services/localization/LocalizedText.h"
#include "config/AudioConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

const ButtonController::HighlightModel ButtonController::HighlightModel::NoHighlight{};

void ButtonController::Init(std::function<void()> onClick) {
    Model fresh;
    fresh.onClick = std::move(onClick);
    UpdateModel(std::move(fresh));
}

void ButtonController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (view.label) {
        // A label the builder localized keeps its text unless the model brings its own.
        LocalizedText* localized = view.label->gameObject().GetComponent<LocalizedText>();
        if (localized && model.labelText.empty())
            localized->Refresh();
        else
            view.label->SetText(model.labelText);
    }
    if (view.tutorialArrow) {
        view.tutorialArrow->Show(model.highlightModel.showTutorialArrow, true);
        if (model.highlightModel.showTutorialArrow && !model.highlightModel.dontBlockOtherInput)
            RequestLock();
        else
            ReleaseLock();
    }
    if (model.overrideInteractable && view.button) view.button->SetInteractable(model.isInteractable);
    // The view may have been set after enabling (scene builders wire it after AddComponent).
    if (IsActiveAndEnabled()) Listen(true);
}

void ButtonController::Click() {
    if (IsLockedOut()) {
        engine::Log::Info("ButtonController " + gameObject().name + " is blocked by " +
                          highlightedTutorialButton->gameObject().name);
        return;
    }
    if (clickSound) SoundPlayback::Play(*clickSound);
    // Copied: the callback may replace this button's model.
    auto onClick = model.onClick;
    if (onClick) onClick();
    // Released after the callback, so other buttons stay locked out while it runs unless the
    // callback itself frees the lock.
    ReleaseLock();
}

engine::Button* ButtonController::TapTarget() const {
    if (!view.button || !gameObject().ActiveInHierarchy()) return nullptr;
    return view.button->IsInteractable() ? view.button : nullptr;
}

void ButtonController::OnEnable() { Listen(true); }

void ButtonController::OnDisable() {
    Listen(false);
    ReleaseLock();
}

// The static pointer must not outlive the button it points to, or the next click elsewhere would
// read a dead object.
void ButtonController::OnDestroy() { ReleaseLock(); }

void ButtonController::Listen(bool listen) {
    if (!view.button || listen == isListening) return;
    isListening = listen;
    if (listen)
        view.button->onClick.Add([this] { Click(); }, this);
    else
        view.button->onClick.Remove(this);
}

// Replaces whichever button held the lock before, so the latest request wins.
void ButtonController::RequestLock() {
    if (highlightedTutorialButton == this) return;
    engine::Log::Info("Locking highlighted button " + gameObject().name);
    highlightedTutorialButton = this;
}

void ButtonController::ReleaseLock() {
    // Only the holder may clear the lock; otherwise disabling an unrelated button would end a
    // running tutorial highlight.
    if (highlightedTutorialButton != this) return;
    engine::Log::Info("Unlocking highlighted button " + gameObject().name);
    highlightedTutorialButton = nullptr;
}

} // namespace fern
