/*
 * Links a toggle widget to a stored flag and a callback, listening only while the component is
 * enabled.
 */
#include "battle_ui/ToggleController.h"

#include "config/AudioConfig.h"
#include "engine/ui/Toggle.h"
#include "services/audio/SoundPlayback.h"

namespace fern {

void ToggleController::Init(bool isEnabled, std::function<void(bool)> onChange) {
    UpdateModel({isEnabled, std::move(onChange)});
}

void ToggleController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    if (view.toggle) view.toggle->SetIsOnWithoutNotify(model.isEnabled);
    if (IsActiveAndEnabled()) Listen(true);
}

void ToggleController::OnEnable() { Listen(true); }
void ToggleController::OnDisable() { Listen(false); }

void ToggleController::Listen(bool listen) {
    // UpdateModel and OnEnable may both ask to listen; the flag keeps it to one subscription, so a
    // change is reported once.
    if (!view.toggle || listen == isListening) return;
    isListening = listen;
    if (listen)
        view.toggle->onValueChanged.Add([this](bool value) { Changed(value); }, this);
    else
        view.toggle->onValueChanged.Remove(this);
}

void ToggleController::Changed(bool value) {
    model.isEnabled = value;
    // Copied because the callback may call UpdateModel, which would replace model.onChange while
    // it runs.
    auto onChange = model.onChange;
    if (onChange) onChange(value);
    if (clickSound) SoundPlayback::Play(*clickSound);
}

} // namespace fern
