/*
 * Keeps the spell slots and the timers of running spells in step with the battle's events. A tap
 * goes from SpellButton::Cast through onCast to Cast here, which only sends the action;
 * HandleEvent takes the charge and starts the timer when CastSpellAction arrives. Timers belong to
 * spells, not buttons, and Update copies their progress into the buttons' coolDownFill. Slots are
 * claimed on demand, in the order of view.spellButtons.
 */
#include "battle_ui/SpellsPanel.h"

#include <algorithm>

#include "battle/HintsController.h"
#include "battle/IngameEvents.h"
#include "battle/PickupController.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/IngameInventoryConfig.h"
#include "config/PickupConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"

namespace fern {

SpellButton* SpellsPanel::FindSpellButton(const engine::Ref<SpellConfig>& spell) const {
    for (SpellButton* button : view.spellButtons)
        if (button && button->model.spellConfig == spell) return button;
    return nullptr;
}

SpellButton* SpellsPanel::FindOrAddSpellSlot(const engine::Ref<SpellConfig>& spell) {
    // Null would match the first button without a config, so it is turned away before the search.
    if (!spell) return nullptr;
    if (SpellButton* found = FindSpellButton(spell)) return found;
    for (SpellButton* button : view.spellButtons) {
        // A slot is free when its count is 0, even if it still holds a spell that ran out; that
        // spell then loses its place. With counts 2, 0 and 1, a new spell takes the middle button.
        if (!button || button->model.count != 0) continue;
        SpellButton::Model claimed = button->model;
        claimed.spellConfig = spell;
        // Written straight into the model: nothing is drawn until the caller has set the count,
        // and a claimed slot left at 0 can be claimed again.
        button->model = claimed;
        return button;
    }
    return nullptr;
}

bool SpellsPanel::AddSpell(const engine::Ref<SpellConfig>& spell, int count, bool delayUpdate) {
    SpellButton* button = FindOrAddSpellSlot(spell);
    if (!button) return false;
    SpellButton::Model changed = button->model;
    // A negative count takes charges away and the result stops at 0, so 1 charge with -3 added
    // leaves 0.
    changed.count = std::max(0, changed.count + count);
    // A delayed update changes only the model; the widgets and the button's record of the last
    // drawn count stay behind until UpdateModel is called.
    if (delayUpdate)
        button->model = changed;
    else
        button->UpdateModel(changed, true);
    return true;
}

void SpellsPanel::SetSpell(const engine::Ref<SpellConfig>& spell, int count) {
    SpellButton* button = FindOrAddSpellSlot(spell);
    if (!button) return;
    SpellButton::Model changed = button->model;
    // Replaces the count instead of adding to it, so setting 3 on a slot with 2 charges gives 3,
    // and the change is drawn without a pop.
    changed.count = count;
    button->UpdateModel(changed, false);
}

void SpellsPanel::PickupSpell(const engine::Ref<SpellConfig>& spell, PickupController* pickup) {
    // The charge is counted before the pickup flies, so it can be used during the flight. For a
    // valid spell this fails when no button holds it and no slot is free.
    if (!AddSpell(spell, 1, true)) {
        if (view.hintsController) view.hintsController->SpellPickupFailed();
        return;
    }
    SpellButton* button = FindSpellButton(spell);
    if (!button) {
        engine::Log::Error("No button found to fly to");
        return;
    }
    // The button may be hidden (its first charge): show it now so the pickup has a place to land.
    button->UpdateModel(button->model, false);
    engine::GameObject* target = button->view.iconImage ? &button->view.iconImage->gameObject() : &button->gameObject();
    if (pickup) {
        // The button is looked up again on landing instead of being captured, because the slot may
        // have been claimed by another spell during the flight.
        pickup->PickupAnimated(target, [this, spell] {
            if (SpellButton* landed = FindSpellButton(spell)) landed->UpdateModel(landed->model, true);
        });
    }
}

void SpellsPanel::ShowHintArrow(bool isShown) {
    if (view.spellButtons.empty() || !view.spellButtons.front()) return;
    SpellButton& first = *view.spellButtons.front();
    SpellButton::Model changed = first.model;
    changed.showHintArrow = isShown;
    first.UpdateModel(changed, true);
}

void SpellsPanel::ShowTutorialArrow(bool isShown, const engine::Ref<SpellConfig>& spell) {
    for (SpellButton* button : view.spellButtons) {
        if (!button) continue;
        engine::Log::Info("Show tutarrow for " + (button->model.spellConfig ? button->model.spellConfig->name : std::string("none")) +
                          " == " + (spell ? spell->name : std::string("none")) + " is " + (isShown ? "True" : "False"));
        SpellButton::Model changed = button->model;
        // When showing, buttons with another spell are skipped and not cleared, so an arrow
        // already up elsewhere stays until a hiding call.
        if (!isShown)
            changed.showHintArrow = false;
        else if (button->model.spellConfig == spell)
            changed.showHintArrow = true;
        else
            continue;
        button->UpdateModel(changed, true);
    }
}

// The pointer leads into cooldownTimers, so do not keep it across a later addition to that
// container.
BasicTimer* SpellsPanel::TimerOf(const engine::Ref<SpellConfig>& spell) {
    for (auto& [config, timer] : cooldownTimers)
        if (config == spell) return &timer;
    return nullptr;
}

float SpellsPanel::CooldownProgress(const engine::Ref<SpellConfig>& spell) const {
    for (const auto& [config, timer] : cooldownTimers)
        if (config == spell) return timer.Progress();
    // A spell that has not been cast yet has no timer and counts as ready.
    return 1.f;
}

void SpellsPanel::Cast(SpellButton& button) {
    engine::Ref<SpellConfig> spell = button.model.spellConfig;
    if (!spell) return;
    // The charge is taken when the action comes back over the bus, as for every other sender.
    IngameEvents::CastSpell(spell);
    IngameEvents::TutorialTrigger(TutorialTrigger::SpellCast);
}

void SpellsPanel::SetDeactivated(bool deactivated) {
    // Free slots get the flag too. A spell claimed while the hero is down therefore starts out
    // blocked, since claiming copies the slot's model.
    for (SpellButton* button : view.spellButtons) {
        if (!button) continue;
        SpellButton::Model changed = button->model;
        changed.deactivated = deactivated;
        button->UpdateModel(changed, true);
    }
}

void SpellsPanel::HandleEvent(IngameEvent& ingameEvent) {
    if (auto* init = dynamic_cast<InitializeInventoryEvent*>(&ingameEvent)) {
        // Binding here as well as in Start covers an event that arrives before Start has run;
        // doing it twice merely replaces the callback.
        BindButtons();
        // Entries without a spell or with no positive count claim no slot, which leaves more room
        // for pickups.
        if (init->inventoryConfig)
            for (const SpellInventorySlot& slot : init->inventoryConfig->spells)
                if (slot.count > 0 && slot.spellConfig) SetSpell(slot.spellConfig, slot.count);
    } else if (auto* picked = dynamic_cast<PickupEvent*>(&ingameEvent)) {
        if (!picked->pickupController) return;
        auto* spellPickup = dynamic_cast<SpellPickupConfig*>(picked->pickupController->pickupConfig.get());
        if (spellPickup && spellPickup->spellConfig) PickupSpell(spellPickup->spellConfig, picked->pickupController);
    } else if (auto* cast = dynamic_cast<CastSpellAction*>(&ingameEvent)) {
        if (!cast->spell) return;
        RemoveSpell(cast->spell);
        BasicTimer* timer = TimerOf(cast->spell);
        // The first cast of a spell adds its timer and later casts start the same one again, so a
        // spell has at most one entry.
        if (!timer) {
            cooldownTimers.emplace_back(cast->spell, BasicTimer{});
            timer = &cooldownTimers.back().second;
        }
        // The button is blocked for as long as the effect lasts: the timer runs for the spell's
        // duration.
        timer->Start(cast->spell->duration);
    } else if (dynamic_cast<HeroDiedEvent*>(&ingameEvent)) {
        SetDeactivated(true);
    } else if (dynamic_cast<HeroRespawnedEvent*>(&ingameEvent)) {
        SetDeactivated(false);
    } else if (dynamic_cast<LevelWonEvent*>(&ingameEvent) || dynamic_cast<LevelLostEvent*>(&ingameEvent)) {
        StartRoutine(DropButtons());
    }
}

void SpellsPanel::BindButtons() {
    for (SpellButton* button : view.spellButtons)
        if (button) button->onCast = [this](SpellButton& tapped) { Cast(tapped); };
}

void SpellsPanel::Start() { BindButtons(); }

void SpellsPanel::Update() {
    for (auto& [config, timer] : cooldownTimers)
        if (timer.IsRunning()) timer.UpdateScaled();
    for (SpellButton* button : view.spellButtons) {
        if (!button || !button->model.spellConfig) continue;
        SpellButton::Model changed = button->model;
        changed.coolDownFill = CooldownProgress(changed.spellConfig);
        // The button is redrawn only when the progress has changed, so idle spells do not rebuild
        // their button model every frame.
        if (changed.coolDownFill != button->model.coolDownFill) button->UpdateModel(changed, true);
    }
}

engine::Task SpellsPanel::DropButtons() {
    // Works on a copy of the list, because the routine is suspended between buttons and a change
    // to view.spellButtons would break its iterators.
    std::vector<SpellButton*> buttons = view.spellButtons;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        // The wait comes before each button, from last to first: three buttons go after 0.5, 1.0
        // and 1.5 seconds of game time. A null entry still uses up its half second.
        co_await engine::SecondsScaled(0.5f);
        if (*it) (*it)->PlayGameEnd();
    }
}

} // namespace fern
