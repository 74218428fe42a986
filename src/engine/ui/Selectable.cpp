#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fern::engine {

FERN_ABSTRACT_COMPONENT_IMPL(Selectable)

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::At(gameObject()).interactable; }

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    // Drops a held press, so switching back on with the pointer still inside gives Highlighted
    // rather than Pressed.
    if (!value) pointerDown = false;
    ApplyState(false);
}

Selectable::SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown && pointerInside) return SelectionState::Pressed;
    if (pointerInside || hasFocus) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

Color Selectable::StateColor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    // Each channel is capped at 1, alpha included: with a multiplier of 1.5, a channel of 0.78
    // gives 1.17 and becomes 1, while an alpha of 0.5 becomes 0.75.
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)};
}

void Selectable::ApplyState(bool instant) { ApplyStateTo(Target(), instant); }

void Selectable::ApplyStateTo(Graphic* target, bool instant) {
    SelectionState state = IsActiveAndEnabled() ? currentState() : SelectionState::Normal;
    bool changed = !hasLook || state != lookState;
    hasLook = true;
    lookState = state;
    if (!target) return;

    Color wanted{1.0f, 1.0f, 1.0f, 1.0f};
    if (transition == Transition::ColorTint) wanted = StateColor(state);
    // Comparing the colour as well as the state lets an edited colour or multiplier fade in too.
    // The fade starts from the tint on show, so one interrupted at 0.89 on its way from 1 to 0.78
    // goes on from 0.89 without a jump.
    if (changed || !(wanted == tintTo)) {
        tintFrom = target->stateTint();
        tintTo = wanted;
        fadeElapsed = 0.0f;
    }
    if (instant || colors.fadeDuration <= 0.0f) {
        // A full elapsed time makes Update return early, so no blend runs over the tint set here.
        fadeElapsed = colors.fadeDuration;
        target->SetStateTint(tintTo);
    }

    // Only a sprite swap or a change of state touches the image; skipping the cast otherwise
    // keeps the per-frame check cheap for the HUD's many buttons.
    if (transition != Transition::SpriteSwap && !changed) return;
    if (auto* image = dynamic_cast<Image*>(target)) {
        if (transition == Transition::SpriteSwap) {
            switch (state) {
            case SelectionState::Normal: image->overrideSprite = {}; break;
            case SelectionState::Highlighted: image->overrideSprite = spriteState.highlightedSprite; break;
            case SelectionState::Pressed: image->overrideSprite = spriteState.pressedSprite; break;
            case SelectionState::Disabled: image->overrideSprite = spriteState.disabledSprite; break;
            }
        } else if (changed) {
            // Without sprite swap, a change of state clears whatever override the image has,
            // including one left from an earlier swap.
            image->overrideSprite = {};
        }
    }
}

void Selectable::Update() {
    // Looked up once: applying the state adds or removes no components.
    Graphic* target = Target();
    ApplyStateTo(target, false);
    if (!target || fadeElapsed >= colors.fadeDuration) return;
    fadeElapsed += Time::unscaledDeltaTime();
    // The cap keeps a long frame from overshooting. With a duration of 0.1, 0.05 seconds elapsed
    // gives t = 0.5.
    float t = colors.fadeDuration > 0.0f ? std::min(1.0f, fadeElapsed / colors.fadeDuration) : 1.0f;
    target->SetStateTint(Color::Lerp(tintFrom, tintTo, t));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Unlike OnPointerDown this doesn't ask IsInteractable, so a press still ends if the widget
    // was disabled while held.
    pointerDown = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    ApplyState(false);
}

void Selectable::Awake() { RectTransform::Of(gameObject()); }

void Selectable::OnEnable() {
    // Forces ApplyStateTo to see a change even when the state equals the one recorded before.
    hasLook = false;
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointerDown = false;
    pointerInside = false;
    ApplyState(true);  // back to the normal look
}

} // namespace fern::engine
