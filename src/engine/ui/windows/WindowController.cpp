#include "engine/ui/windows/WindowController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace fern::engine {

namespace {
constexpr const char* kOpenParameter = "Open";
constexpr const char* kShownState = "Shown";
constexpr const char* kHiddenState = "Hidden";
} // namespace

Animator* WindowController::PlayingAnimator() const {
    Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->IsActiveAndEnabled() || !animator->hasController()) return nullptr;
    return animator;
}

void WindowController::JumpToRestingPose(bool shown) {
    Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->hasController()) return;
    if (animator->HasParameter(kOpenParameter)) animator->SetBool(kOpenParameter, shown);
    const char* state = shown ? kShownState : kHiddenState;
    if (!animator->HasState(0, state)) return;
    animator->Play(state);
    // Apply the pose now, so that an un-animated open does not show one frame of the hidden pose.
    if (animator->IsActiveAndEnabled()) animator->Update(0.f);
}

void WindowController::Open(bool animated) {
    switch (windowState) {
    case WindowState::Hidden:
        gameObject().SetActive(true);
        windowState = WindowState::Open;
        return;
    case WindowState::Open:
        return;
    case WindowState::Closed:
        break;
    }
    FinishPendingClose();
    gameObject().SetActive(true);
    // Open before the notifications: handlers that ask IsOpen see the truth, and a handler
    // that closes the window again is not undone afterwards.
    windowState = WindowState::Open;
    if (animated && PlayingAnimator()) {
        animatingTo = WindowState::Open;
        AnimateIn();
        return;
    }
    JumpToRestingPose(true);
    OnWindowAnimationStart(WindowState::Open);
    if (windowState == WindowState::Open) OnOpened();
}

void WindowController::Close(bool animated) {
    if (windowState != WindowState::Open) {
        Log::Error("trying to close non open window " + name());
        return;
    }
    if (animated && PlayingAnimator()) {
        animatingTo = WindowState::Closed;
        AnimateOut();
        windowState = WindowState::Closed;
        return;
    }
    animatingTo.reset();
    OnClosing();
    // The manager's pop runs here, while this window still counts as open.
    onClosed.Invoke(*this);
    CompleteClosedAwaiter();
    JumpToRestingPose(false);
    gameObject().SetActive(false);
    windowState = WindowState::Closed;
}

void WindowController::Hide() {
    if (windowState != WindowState::Open) {
        Log::Error("trying to hide a non open window");
        return;
    }
    gameObject().SetActive(false);
    windowState = WindowState::Hidden;
}

void WindowController::OnOpening() { onOpening.Invoke(*this); }
void WindowController::OnOpened() { onOpened.Invoke(*this); }
void WindowController::OnClosing() { onClosing.Invoke(*this); }

void WindowController::OnWindowAnimationStart(WindowState state) {
    if (state == WindowState::Closed)
        OnClosing();
    else if (state == WindowState::Open)
        OnOpening();
}

void WindowController::OnWindowAnimationEnd(WindowState state) {
    if (state == WindowState::Closed)
        FinishClosing();
    else if (state == WindowState::Open)
        OnOpened();
}

bool WindowController::OnBackPressed() {
    if (!IsOpen() || IsAnimating()) return false;
    Close(true);
    return true;
}

void WindowController::NotifyAnimationStart(WindowState state) {
    if (animatingTo != state) return;
    OnWindowAnimationStart(state);
}

void WindowController::NotifyAnimationEnd(WindowState state) {
    if (animatingTo != state) return;
    animatingTo.reset();
    OnWindowAnimationEnd(state);
}

void WindowController::AnimateIn() {
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(kOpenParameter, true);
}

void WindowController::AnimateOut() {
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(kOpenParameter, false);
}

void WindowController::FinishPendingClose() {
    if (animatingTo != WindowState::Closed) return;
    animatingTo.reset();
    FinishClosing();
}

void WindowController::FinishClosing() {
    onClosed.Invoke(*this);
    CompleteClosedAwaiter();
    // The play-out leaves the window invisible; it is deactivated as well, so that an invisible
    // window can neither catch taps nor keep running its updates. A handler that opened it
    // again meanwhile keeps it.
    if (windowState == WindowState::Closed && !animatingTo) gameObject().SetActive(false);
}

void WindowController::CompleteClosedAwaiter() {
    std::shared_ptr<CompletionSignal> done = std::move(onClosedAwaiter);
    onClosedAwaiter = std::make_shared<CompletionSignal>();
    done->completed = true;
}

void WindowController::AddCloseButton(Button& button) {
    button.onClick.Add([this] { OnBackPressed(); }, this);
}

GameObject& WindowController::content() const { return contentPart ? *contentPart : gameObject(); }

void WindowController::SetContent(GameObject& part) { contentPart = &part; }

} // namespace fern::engine
