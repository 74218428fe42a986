/*
 * Keeps plain pointers to the toggles that registered themselves and holds them to a single
 * choice. Toggle calls Register, Unregister and NotifyToggleOn as it is enabled, disabled or
 * turned on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/ui/Toggle.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(ToggleGroup)

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles)
        if (t->isOn && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    bool allow = allowSwitchOff;
    // Toggle::Set refuses to turn off the last toggle while this is false, so it is raised for the
    // loop and then restored.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles)) t->SetIsOn(false);
    allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Walks a copy because a listener may register or unregister toggles during the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles))
        if (t != &toggle && t->isOn) {
            t->isOn = false;
            t->ShowGraphic();
            t->onValueChanged.Invoke(false);
        }
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles) t->group.Reset();
}

} // namespace fern::engine
