/*
 * Runs the reload, tap and drag of a shot slot. A shot leaves through Tap or, after a drag,
 * through ReleaseAt; both check readiness, start the cooldown and then send the shot with
 * IngameEvents::FireShot. Update counts cooldownTimer down, derives model.fill from it and redraws
 * through UpdateModel, so a fill written from outside lasts only until the next Update.
 */
#include "battle_ui/ShotButton.h"

#include "battle/IngameEvents.h"
#include "battle_ui/HudIcons.h"
#include "battle_ui/PopAnimation.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/ShotConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace fern {

namespace {

engine::LayoutGroup* ParentLayout(engine::GameObject& object) {
    engine::Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().GetComponent<engine::LayoutGroup>() : nullptr;
}

} // namespace

void ShotButton::UpdateModel(const Model& newModel, bool animated) {
    // Must be read before the overlay is redrawn: the pop marks the step from a covered icon to a
    // ready one and would otherwise repeat on later ready frames. Without an overlay image no pop
    // plays.
    bool overlayWasEmpty = !view.fillImage || view.fillImage->fillAmount <= 0.f;
    model = newModel;
    // The view may be filled in after OnEnable, when Listen had no button to register with; this
    // catches up, and isListening prevents a second registration.
    if (IsActiveAndEnabled()) Listen(true);
    if (view.iconImage && model.shotConfig) view.iconImage->sprite = HudIcons::OrMissing(model.shotConfig->icon);
    bool ready = model.fill >= 1.f;
    if (animated && hasDrawn && ready && !overlayWasEmpty && view.animation) view.animation->Play();
    hasDrawn = true;
    if (view.fillImage) view.fillImage->SetFillAmount(1.f - model.fill);
    if (view.button) view.button->SetInteractable(ready);
    if (view.iconImage && view.button)
        view.iconImage->color = ready ? view.button->colors.normalColor : view.button->colors.disabledColor;
    ShowArrow();
}

void ShotButton::ShowArrow() {
    bool show = model.showTutorialArrow && !isDragging;
    if (view.tutorialArrow && view.tutorialArrow->IsShown() != show) view.tutorialArrow->Show(show, true);
}

void ShotButton::GoIntoCooldown() {
    if (!model.shotConfig) return;
    cooldownTimer = model.cheats.shotSpeedUp ? 1.f : model.shotConfig->cooldown;
    Model reloading = model;
    // A cooldown of zero leaves the button ready instead of emptying it for a frame.
    reloading.fill = cooldownTimer > 0.f ? 0.f : 1.f;
    UpdateModel(reloading, false);
}

void ShotButton::Tap() {
    if (!model.shotConfig || !IsReady() || isDragging) return;
    engine::Ref<ShotConfig> shot = model.shotConfig;
    // The reload starts before the shot is sent, so code reacting to the shot already finds the
    // button reloading.
    GoIntoCooldown();
    IngameEvents::FireShot(shot, std::nullopt);
}

void ShotButton::ReleaseAt(engine::Vector2 worldPoint) {
    // A release at or below kMinTargetY cancels the shot at no cost, as the cooldown has not been
    // started yet.
    if (!model.shotConfig || !IsReady() || worldPoint.y <= kMinTargetY) return;
    engine::Ref<ShotConfig> shot = model.shotConfig;
    GoIntoCooldown();
    IngameEvents::FireShot(shot, worldPoint);
}

void ShotButton::OnBeginDrag(engine::PointerEventData&) {
    isDragging = true;
    // The row's layout would pull the button back every frame while it follows the pointer.
    if (engine::LayoutGroup* layout = ParentLayout(gameObject())) layout->SetEnabled(false);
    ShowArrow();
}

void ShotButton::OnDrag(engine::PointerEventData& data) {
    if (!isDragging || !IsReady()) return;
    engine::RectTransform::Of(gameObject()).SetScreenPosition(data.position);
    if (view.tutorialArrow && view.tutorialArrow->IsShown()) view.tutorialArrow->Show(false, false);
}

void ShotButton::OnEndDrag(engine::PointerEventData& data) {
    // Readiness is tested at release, so a drag begun during the reload still fires if the reload
    // has ended by then.
    if (isDragging && IsReady()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            engine::Vector3 world = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0.f});
            ReleaseAt({world.x, world.y});
        }
    }
    SnapBack();
}

void ShotButton::SnapBack() {
    isDragging = false;
    if (engine::LayoutGroup* layout = ParentLayout(gameObject())) {
        layout->SetEnabled(true);
        layout->SetLayout();
    }
    ShowArrow();
}

void ShotButton::OnEnable() { Listen(true); }

void ShotButton::OnDisable() {
    Listen(false);
    // A button disabled in mid-drag could otherwise leave the row's layout switched off.
    if (isDragging) SnapBack();
}

void ShotButton::Listen(bool listen) {
    if (!view.button || listen == isListening) return;
    isListening = listen;
    if (listen)
        view.button->onClick.Add([this] { Tap(); }, this);
    else
        view.button->onClick.Remove(this);
}

void ShotButton::Update() {
    Model next = model;
    if (cooldownTimer > 0.f) {
        cooldownTimer -= engine::Time::deltaTime();
        float cooldown = model.cheats.shotSpeedUp ? 1.f : (model.shotConfig ? model.shotConfig->cooldown : 0.f);
        // With a cooldown of 4 seconds and 1 second left, fill is 1 - 1 / 4 = 0.75 and the overlay
        // covers the other quarter.
        next.fill = cooldownTimer <= 0.f || cooldown <= 0.f ? 1.f : 1.f - cooldownTimer / cooldown;
        if (cooldownTimer <= 0.f) cooldownTimer = 0.f;
    } else {
        next.fill = 1.f;
    }
    UpdateModel(next, true);
}

} // namespace fern
