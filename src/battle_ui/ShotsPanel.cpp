/*
 * Hands the level's shots and cheats to the row's buttons, switches their arrows and starts the
 * opening reload. Changes to a slot copy the button's current model, edit a few fields and go back
 * through ShotButton::UpdateModel, so the untouched fields keep their values. The reload timers
 * live in the buttons.
 */
#include "battle_ui/ShotsPanel.h"

#include "battle/IngameEvents.h"
#include "battle_ui/ShotButton.h"
#include "config/ShotConfig.h"
#include "engine/core/GameObject.h"

namespace fern {

void ShotsPanel::UpdateModel(const CheatsSaveData& cheats, const std::vector<engine::Ref<ShotConfig>>& shots) {
    model.cheats = cheats;
    model.shots = shots;
    for (std::size_t i = 0; i < view.shotButtons.size(); ++i) {
        ShotButton* button = view.shotButtons[i];
        if (!button) continue;
        // A null entry hides its own button and does not shift the later shots forward.
        bool used = i < shots.size() && shots[i];
        button->gameObject().SetActive(used);
        if (!used) continue;
        ShotButton::Model slot = button->model;
        slot.shotConfig = shots[i];
        slot.cheats = cheats;
        button->UpdateModel(slot, true);
    }
}

void ShotsPanel::Start() {
    for (ShotButton* button : view.shotButtons) {
        if (!button) continue;
        ShotButton::Model slot = button->model;
        // Only a starting picture: the button's next Update sets fill to 1 again unless
        // GoIntoCooldown has set a timer.
        slot.fill = 0.f;
        button->UpdateModel(slot, false);
    }
}

void ShotsPanel::HandleEvent(IngameEvent& ingameEvent) {
    // GoIntoCooldown does nothing for a button without a shot, so the shots must be assigned
    // before this event arrives.
    if (!dynamic_cast<InitializeInventoryEvent*>(&ingameEvent)) return;
    for (ShotButton* button : view.shotButtons)
        if (button) button->GoIntoCooldown();
}

void ShotsPanel::SetArrow(ShotButton& button, bool isShown) {
    ShotButton::Model slot = button.model;
    slot.showTutorialArrow = isShown;
    button.UpdateModel(slot, true);
}

void ShotsPanel::ShowHintArrow(bool isShown) {
    if (!view.shotButtons.empty() && view.shotButtons.front()) SetArrow(*view.shotButtons.front(), isShown);
}

void ShotsPanel::ShowTutorialArrow(bool isShown, const engine::Ref<ShotConfig>& shot) {
    // Showing leaves the other buttons' arrows as they are, so moving the arrow to another shot
    // takes a hiding call first.
    for (ShotButton* button : view.shotButtons) {
        if (!button) continue;
        if (!isShown)
            SetArrow(*button, false);
        else if (button->model.shotConfig == shot)
            SetArrow(*button, true);
    }
}

ShotButton* ShotsPanel::FindShotButton(const engine::Ref<ShotConfig>& shot) const {
    for (ShotButton* button : view.shotButtons)
        if (button && button->model.shotConfig == shot) return button;
    return nullptr;
}

} // namespace fern
