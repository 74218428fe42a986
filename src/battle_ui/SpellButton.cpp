/*
 * Draws a spell slot from its model and passes taps on to onCast. UpdateModel brings the widgets
 * in line with the model and compares it with what was last drawn to decide on a pop. Cast checks
 * the model again and leaves the charge count alone; that is up to the receiver of onCast. Once
 * PlayGameEnd has run, UpdateModel no longer shows the button.
 */
#include "battle_ui/SpellButton.h"

#include <string>

#include "battle_ui/ButtonController.h"
#include "battle_ui/HudIcons.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/SpellConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fern {

bool SpellButton::IsUsable() const {
    return model.spellConfig && !model.deactivated && model.count >= 0 && model.coolDownFill >= 1.f;
}

void SpellButton::UpdateModel(const Model& newModel, bool animated) {
    model = newModel;
    bool usable = IsUsable();
    // The count is compared with shownCount and not with the old model, because
    // SpellsPanel::AddSpell can write a new count into the model without drawing it. Becoming
    // usable pops once, on the change, and the first draw never does.
    if (animated && hasDrawn && view.animation && (model.count != shownCount || (usable && !wasUsable)))
        view.animation->Play();
    hasDrawn = true;
    wasUsable = usable;
    shownCount = model.count;

    // A button that dropped out at the level's end stays away.
    gameObject().SetActive(model.count > 0 && !hasEnded);
    if (view.spellCountText) view.spellCountText->SetText(std::to_string(model.count));
    if (view.iconImage && model.spellConfig) view.iconImage->sprite = HudIcons::OrMissing(model.spellConfig->icon);
    if (view.button) {
        ButtonController::Model buttonModel;
        buttonModel.onClick = [this] { Cast(); };
        buttonModel.overrideInteractable = true;
        buttonModel.isInteractable = usable;
        // The whole button model is replaced below, so the current highlight has to be carried
        // over or it would be lost.
        buttonModel.highlightModel = view.button->model.highlightModel;
        view.button->UpdateModel(std::move(buttonModel));
    }
    if (view.fillImage) view.fillImage->SetFillAmount(1.f - model.coolDownFill);
    engine::Button* button = view.button ? view.button->view.button : nullptr;
    if (view.iconImage && button)
        view.iconImage->color = usable ? button->colors.normalColor : button->colors.disabledColor;
    if (view.tutorialArrow && view.tutorialArrow->IsShown() != model.showHintArrow)
        view.tutorialArrow->Show(model.showHintArrow, true);
}

void SpellButton::Cast() {
    if (!IsUsable() || model.count <= 0) return;
    if (onCast) onCast(*this);
}

void SpellButton::PlayGameEnd() {
    hasEnded = true;
    if (view.button && view.button->view.button) view.button->view.button->SetInteractable(false);
    gameObject().SetActive(false);
}

} // namespace fern
