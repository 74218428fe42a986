#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace fern::engine {

/// The colours a Selectable multiplies into its target graphic in each state.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies every state colour (brightens above 1).
    float colorMultiplier = 1.0f;
    /// Seconds a change of state takes to blend in (real time); 0 changes at once.
    float fadeDuration = 0.1f;
    FERN_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration)
};

/// The sprites a Selectable with sprite swap shows in each state (empty: the image's own).
struct SpriteState {
    SpriteRef highlightedSprite;
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;
    FERN_FIELDS(SpriteState, highlightedSprite, pressedSprite, disabledSprite)
};

/// Base of the widgets the player presses (Button, Toggle, Dropdown): whether it can be used,
/// and how its target graphic looks while normal, hovered, pressed or disabled.
/// It is interactable when its own flag is set and every CanvasGroup above lets it be.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    FERN_NESTED_ENUM(Transition, None, ColorTint, SpriteSwap)
    FERN_NESTED_ENUM(SelectionState, Normal, Highlighted, Pressed, Disabled)

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    /// The graphic whose look changes; the Graphic on the same object when not set.
    Handle<Graphic> targetGraphic;
    FERN_COMPONENT(Selectable, Component, interactable, transition, colors, spriteState, targetGraphic)

    /// Its own flag and the CanvasGroups above.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    SelectionState currentState() const;
    bool isPointerInside() const { return pointerInside; }
    bool isPointerDown() const { return pointerDown; }
    /// Has the keyboard focus (the EventSystem sets it): looks highlighted.
    bool isFocused() const { return hasFocus; }
    void SetFocused(bool value) { hasFocus = value; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows changes of CanvasGroups and blends colour changes (real time).
    void Update() override;

protected:
    /// Applies the current state's look; `instant` skips the blend.
    void ApplyState(bool instant);

private:
    void ApplyStateTo(Graphic* target, bool instant);
    Graphic* Target() const;
    Color StateColor(SelectionState state) const;

    bool pointerInside = false;
    bool hasFocus = false;
    bool pointerDown = false;
    Color tintFrom{1.0f, 1.0f, 1.0f, 1.0f};
    Color tintTo{1.0f, 1.0f, 1.0f, 1.0f};
    float fadeElapsed = 0.0f;
    bool hasLook = false;
    SelectionState lookState = SelectionState::Normal;
};

} // namespace fern::engine
