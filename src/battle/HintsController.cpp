/*
 * Shows and hides the hint arrows according to the stored model. UpdateModel starts or stops the
 * idle wait, Update shows the shot arrow when that wait finishes, and HandleEvent hides an arrow
 * once the player has done what it points at. A won or lost level switches the hints off.
 */
#include "battle/HintsController.h"

#include "battle/IngameEvents.h"
#include "battle_ui/BuyDinosPanel.h"
#include "config/HintsConfig.h"

namespace fern {

bool HintsController::IsBasicHintsLevel() const {
    return hintsConfig && hintsConfig->levelRange.Contains(model.currentLevelNumber);
}

void HintsController::UpdateModel(const Model& newModel) {
    model = newModel;
    if (model.hintsEnabled) {
        // The disabling branch has no such level check, so it clears the arrows on any level.
        if (!IsBasicHintsLevel()) return;
        idleShotTimer.Start(hintsConfig->idleShotTime);
        if (view.buyDinosPanel) view.buyDinosPanel->ShowHints(hintsConfig);
    } else {
        idleShotTimer.Stop();
        ShowSpellsArrow(false);
        ShowShotsArrow(false);
        if (view.buyDinosPanel) view.buyDinosPanel->ShowHints(nullptr);
    }
}

void HintsController::EnableHints(bool enabled) {
    // Changing a copy keeps the level number while only the flag differs.
    Model changed = model;
    changed.hintsEnabled = enabled;
    UpdateModel(changed);
}

void HintsController::SpellPickupFailed() {
    if (IsBasicHintsLevel()) ShowSpellsArrow(true);
}

void HintsController::Update() {
    if (!IsBasicHintsLevel() || !model.hintsEnabled) return;
    if (idleShotTimer.UpdateScaled()) ShowShotsArrow(true);
}

void HintsController::HandleEvent(IngameEvent& ingameEvent) {
    // Tested before the guard below, so the level's end switches hints off on every level.
    if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent)) {
        EnableHints(false);
        return;
    }
    if (!IsBasicHintsLevel() || !model.hintsEnabled) return;
    if (dynamic_cast<FireShotAction*>(&ingameEvent)) {
        ShowShotsArrow(false);
        idleShotTimer.Restart();
    } else if (dynamic_cast<CastSpellAction*>(&ingameEvent)) {
        ShowSpellsArrow(false);
    }
}

void HintsController::ShowShotsArrow(bool isShown) {
    if (view.showShotsArrow) view.showShotsArrow(isShown);
}

void HintsController::ShowSpellsArrow(bool isShown) {
    if (view.showSpellsArrow) view.showSpellsArrow(isShown);
}

} // namespace fern
