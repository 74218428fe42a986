#include "battle_ui/HudKeyBindings.h"

#include "battle_ui/BuyDinoButton.h"
#include "battle_ui/BuyDinosPanel.h"
#include "battle_ui/ButtonController.h"
#include "battle_ui/ShotButton.h"
#include "battle_ui/ShotsPanel.h"
#include "battle_ui/SpellButton.h"
#include "battle_ui/SpellsPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace fern {

const std::vector<HudKeyBindings::Binding>& HudKeyBindings::Bindings() {
    using K = engine::KeyCode;
    static const std::vector<Binding> bindings = {
        {Action::BuyDino, 0, K::Alpha1, K::GamepadA},
        {Action::BuyDino, 1, K::Alpha2, K::GamepadX},
        {Action::BuyDino, 2, K::Alpha3, K::GamepadY},
        {Action::BuyDino, 3, K::Alpha4, K::None},
        {Action::BuyDino, 4, K::Alpha5, K::None},
        {Action::FireShot, 0, K::Q, K::GamepadB},
        {Action::FireShot, 1, K::E, K::GamepadRightShoulder},
        {Action::FireShot, 2, K::R, K::None},
        {Action::CastSpell, 0, K::Z, K::GamepadLeftShoulder},
        {Action::CastSpell, 1, K::X, K::GamepadLeftTrigger},
        {Action::CastSpell, 2, K::C, K::GamepadRightTrigger},
    };
    return bindings;
}

void HudKeyBindings::Update() {
    if (engine::Time::timeScale() <= 0.01f) return;
    for (const Binding& binding : Bindings()) {
        const bool pressed = engine::Input::GetKeyDown(binding.key) ||
                             (binding.controllerButton != engine::KeyCode::None && engine::Input::GetKeyDown(binding.controllerButton));
        if (pressed) Press(binding.action, binding.slot);
    }
}

namespace {

template <class Slot>
Slot* SlotAt(const std::vector<Slot*>& slots, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
    Slot* slot = slots[static_cast<std::size_t>(index)];
    return slot && slot->gameObject().ActiveInHierarchy() ? slot : nullptr;
}

bool PressButton(engine::Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

} // namespace

bool HudKeyBindings::Press(Action action, int slot) {
    switch (action) {
    case Action::BuyDino:
        if (!buyDinosPanel) return false;
        if (BuyDinoButton* dino = SlotAt(buyDinosPanel->view.buyButtons, slot)) return PressButton(dino->view.button);
        return false;
    case Action::FireShot:
        if (!shotsPanel) return false;
        if (ShotButton* shot = SlotAt(shotsPanel->view.shotButtons, slot)) return PressButton(shot->view.button);
        return false;
    case Action::CastSpell:
        if (!spellsPanel) return false;
        if (SpellButton* spell = SlotAt(spellsPanel->view.spellButtons, slot))
            return spell->view.button && PressButton(spell->view.button->view.button);
        return false;
    }
    return false;
}

} // namespace fern
