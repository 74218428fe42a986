#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {

class Toggle;

/// Makes its toggles act as one choice: turning one on turns the others off.
class ToggleGroup : public Component {
public:
    /// Whether the last toggle that is on may be turned off (leaving none on).
    bool allowSwitchOff = false;
    FERN_COMPONENT(ToggleGroup, Component, allowSwitchOff)

    /// The active and enabled toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// Turns every toggle off (notifying), when switching off is allowed.
    void SetAllTogglesOff();

    ~ToggleGroup() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// `toggle` was turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle);

    std::vector<Toggle*> toggles;
};

} // namespace fern::engine
