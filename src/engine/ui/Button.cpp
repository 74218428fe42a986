/*
 * Turns a pointer click or a call from code into onClick, both passing the same state check.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentFieldIO.h"

namespace fern::engine {

FERN_COMPONENT_IMPL(Button)

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace fern::engine
