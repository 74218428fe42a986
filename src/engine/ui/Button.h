#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace fern::engine {

/// A pressable widget: onClick fires when the pointer goes down and comes up over it without
/// dragging, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
    FERN_COMPONENT(Button, Selectable)
    /// Called once per click. Callbacks may disable or destroy the button.
    Signal<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks it from code (as if tapped): onClick fires when it is active, enabled and
    /// interactable.
    void Press();
};

} // namespace fern::engine
