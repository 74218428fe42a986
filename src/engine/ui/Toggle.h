#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace fern::engine {

/// An on/off switch: a click flips it (within its group's rules), its graphic (a check mark)
/// is shown only while on, and onValueChanged tells every change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// The state. Authored in templates; at run time change it with SetIsOn (writing the
    /// field directly tells nobody and leaves the check mark as it was).
    bool isOn = false;
    /// Shown (enabled) while the toggle is on.
    Handle<Graphic> graphic;
    /// The group it belongs to; at run time change it with SetGroup.
    Handle<ToggleGroup> group;
    FERN_COMPONENT(Toggle, Selectable, isOn, graphic, group)

    Signal<bool> onValueChanged;

    /// Changes the state; onValueChanged fires when it changed. In a group that does not
    /// allow switching off, turning off the only toggle that is on is refused.
    void SetIsOn(bool value);
    /// Changes the state without telling onValueChanged (for showing a stored setting).
    void SetIsOnWithoutNotify(bool value);
    /// Joins `value` (nullptr: none). Joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    /// Shows the check mark as the state says (also when `graphic` was set after enabling).
    void Start() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
};

} // namespace fern::engine
