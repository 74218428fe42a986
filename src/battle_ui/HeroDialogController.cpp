#include "battle_ui/HeroDialogController.h"

#include <algorithm>

#include "battle/HeroController.h"
#include "battle_ui/PopAnimation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fern {

namespace {
/// The hero's animator parameter that moves its mouth.
constexpr const char* kTalkingBool = "TalkingBool";
} // namespace

void HeroDialogController::Awake() {
    if (view.backgroundButton) view.backgroundButton->onClick.Add([this] { OnBackgroundClicked(); }, this);
}

void HeroDialogController::Show(bool isShown, Model newModel) {
    engine::Log::Info("dialog shown: " + newModel.text);
    UpdateModel(std::move(newModel));
    preventClickTimer.Start(kPreventClickSeconds);
    if (isShown) gameObject().SetActive(true);
    if (view.bubble) view.bubble->SetActive(true);
    if (!isOpen && view.speechBubbleAnimation) view.speechBubbleAnimation->Play();
    isOpen = true;
    SetHeroTalking(true);
    FollowHero();
}

void HeroDialogController::UpdateModel(Model newModel) {
    model = std::move(newModel);
    Apply();
    if (!model.blockInput && model.autoContinueDelay > 0.f)
        autoContinueTimer.Start(model.autoContinueDelay);
    else
        autoContinueTimer.Stop();
}

void HeroDialogController::Apply() {
    if (view.text) view.text->SetText(model.text);
    if (view.darkenBackgroundImage) {
        engine::Color veil = view.darkenBackgroundImage->color;
        veil.a = model.transparentBackground ? 0.f : 0.55f;
        view.darkenBackgroundImage->color = veil;
        // The veil is the surface of the background button: it catches the taps exactly when
        // the dialog blocks the battle's input.
        view.darkenBackgroundImage->raycastTarget = model.blockInput;
        view.darkenBackgroundImage->gameObject().SetActive(true);
    }
}

void HeroDialogController::Update() {
    preventClickTimer.UpdateUnscaled();
    if (autoContinueTimer.UpdateUnscaled()) NextText();
    FollowHero();
}

void HeroDialogController::OnBackgroundClicked() {
    if (!isOpen || preventClickTimer.IsRunning()) return;
    NextText();
}

void HeroDialogController::NextText() {
    if (model.moreText.empty()) {
        Close();
        return;
    }
    model.text = model.moreText.front();
    model.moreText.erase(model.moreText.begin());
    Apply();
    preventClickTimer.Start(kPreventClickSeconds);
    if (view.speechBubbleAnimation) view.speechBubbleAnimation->Play();
    if (!model.blockInput && !model.moreText.empty() && model.autoContinueDelay > 0.f) autoContinueTimer.Start();
}

void HeroDialogController::Hide() {
    isOpen = false;
    autoContinueTimer.Stop();
    if (view.bubble) view.bubble->SetActive(false);
    if (view.darkenBackgroundImage) view.darkenBackgroundImage->gameObject().SetActive(false);
    SetHeroTalking(false);
}

void HeroDialogController::Close() {
    Hide();
    // Copied: the callback may show the next dialog and replace the model.
    auto onClose = model.onClose;
    if (onClose) onClose();
}

void HeroDialogController::SetHeroTalking(bool isTalking) {
    if (model.hero && model.hero->animation && model.hero->animation->HasParameter(kTalkingBool))
        model.hero->animation->SetBool(kTalkingBool, isTalking);
}

void HeroDialogController::FollowHero() {
    if (!isOpen || !model.hero || !view.bubble || !view.canvas) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 world = model.hero->gameObject().transform().position();
    world.x += view.heroXOffset;
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    engine::Vector2 onCanvas = view.canvas->ScreenToCanvas({screen.x, screen.y});
    auto& rect = engine::RectTransform::Of(*view.bubble);
    // Kept on the screen, so that a hero at the edge still shows the whole bubble.
    float half = rect.sizeDelta.x * 0.5f;
    float width = view.canvas->size().x;
    rect.anchoredPosition.x = std::min(std::max(onCanvas.x, half), std::max(half, width - half));
}

} // namespace fern
