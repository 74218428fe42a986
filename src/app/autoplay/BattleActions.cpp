#include "app/autoplay/BattleActions.h"

#include "battle/GameController.h"
#include "battle/HeroController.h"
#include "battle_ui/AppleTreePanel.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/HeroDialogController.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "battle_ui/TutorialController.h"
#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace fern {

namespace {

bool NotOffered(const BotAction& action) {
    engine::Log::Error("autoplay: the HUD does not offer what this action asks for: " + action.ToString());
    return false;
}

bool BuyDino(BuyDinosPanel* panel, const BotAction& action) {
    if (!panel) return NotOffered(action);
    const auto& hand = panel->model.dinos;
    for (std::size_t slot = 0; slot < hand.size(); ++slot) {
        if (!hand[slot] || hand[slot]->name != action.name) continue;
        // A cooling slot is skipped rather than refused, so if slots 0 and 2 hold the same dino
        // and 0 is still cooling, slot 2 is pressed.
        if (panel->RemainingCooldown(static_cast<int>(slot)) > 0.f) continue;
        panel->OnBuyButton(static_cast<int>(slot));
        return true;
    }
    return NotOffered(action);
}

bool FireShot(ShotsPanel* panel, const BotAction& action) {
    if (!panel) return NotOffered(action);
    for (ShotButton* button : panel->view.shotButtons) {
        if (!button || !button->model.shotConfig || button->model.shotConfig->name != action.name) continue;
        if (!button->IsReady()) continue;
        if (action.target) {
            // Refused before the button is touched. BattleBot raises its aim to at least
            // kMinTargetY + 1, so its own shots pass this test.
            if (action.target->y <= ShotButton::kMinTargetY) return NotOffered(action);
            button->ReleaseAt(*action.target);
        } else {
            button->Tap();
        }
        return true;
    }
    return NotOffered(action);
}

bool CastSpell(SpellsPanel* panel, const BotAction& action) {
    if (!panel) return NotOffered(action);
    for (SpellButton* button : panel->view.spellButtons) {
        if (!button || !button->model.spellConfig || button->model.spellConfig->name != action.name) continue;
        // A button can be usable yet have no charges left, so both are checked.
        if (!button->IsUsable() || button->model.count <= 0) continue;
        button->Cast();
        return true;
    }
    return NotOffered(action);
}

} // namespace

bool BattleActions::Perform(GameController& driver, SpellsPanel* spells, const BotAction& action) {
    switch (action.kind) {
    case BotAction::Kind::BuyDino: return BuyDino(driver.buyDinosPanel, action);
    case BotAction::Kind::FireShot: return FireShot(driver.shotsPanel, action);
    case BotAction::Kind::CastSpell: return CastSpell(spells, action);
    case BotAction::Kind::UpgradeAppleTree:
        if (!driver.appleTreePanel || !driver.appleTreePanel->model.isUpgradeAvailable) return NotOffered(action);
        driver.appleTreePanel->OnUpgradeButton();
        return true;
    case BotAction::Kind::TapTutorialDialog: {
        HeroDialogController* dialog = driver.tutorialController ? driver.tutorialController->view.heroDialog : nullptr;
        if (!dialog || !dialog->AcceptsTap() || !dialog->view.backgroundButton) return NotOffered(action);
        dialog->view.backgroundButton->Press();
        return true;
    }
    case BotAction::Kind::SteerHero:
        if (!driver.Hero()) return NotOffered(action);
        driver.Hero()->SetSteering(action.axis);
        return true;
    }
    return false;
}

} // namespace fern
