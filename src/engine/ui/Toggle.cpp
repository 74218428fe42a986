/*
 * Holds an on/off state and keeps its graphic, its group and its listeners in step with it. Clicks
 * and both public setters end in Set, which can refuse a change on the group's behalf. The toggle
 * is registered with its group only while active and enabled, so OnEnable and OnDisable join and
 * leave it.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Toggle)

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    ToggleGroup* g = group.Get();
    if (!value && g && !g->allowSwitchOff && IsActiveAndEnabled()) {
        auto active = g->ActiveToggles();
        if (active.size() == 1 && active[0] == this) return;  // the group's only choice
    }
    isOn = value;
    ShowGraphic();
    // The group switches the others off first, so their listeners hear false before this toggle's
    // hear true. `notify` covers only this toggle's own signal.
    if (isOn && g && IsActiveAndEnabled()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = value;
    if (value && IsActiveAndEnabled()) {
        value->Register(*this);
        if (isOn) value->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
        if (isOn) g->NotifyToggleOn(*this);
    }
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

} // namespace fern::engine
