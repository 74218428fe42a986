#include "engine/ui/windows/WindowsManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace fern::engine {

void WindowsManager::ShowWindow(WindowController& window, bool animated) {
    if (currentWindow.Get() == &window && window.IsOpen()) {
        Log::Info("ShowWindow " + window.name() + ": already shown");
        return;
    }
    Log::Info("ShowWindow " + window.name());
    // A close still playing out ends before the window counts as current again, so its pop
    // does not take the window straight back down.
    window.FinishPendingClose();
    currentWindow = Handle<WindowController>(&window);
    Track(window);
    window.onClosed.Add([this](WindowController& closed) { PopWindow(closed); }, this);
    window.Open(animated);
    HandleWindowOpening(window, animated);
    RefreshInputBlocker();
}

void WindowsManager::PushWindow(WindowController& window) {
    if (currentWindow.Get() == &window && window.IsOpen()) {
        Log::Info("PushWindow " + window.name() + ": already shown");
        return;
    }
    Log::Info("PushWindow " + window.name());
    // A window asked for again while it waits on the stack comes up from there, not twice.
    std::erase_if(windowStack, [&](const Handle<WindowController>& w) { return w.Get() == &window; });
    MoveCurrentWindowBack();
    ShowWindow(window, true);
}

void WindowsManager::ChangeWindow(WindowController& window) {
    if (currentWindow.Get() == &window && window.IsOpen()) {
        windowStack.clear();
        return;
    }
    // The stack goes first: closing the current window then finds nothing to bring back, so no
    // dropped window is left open behind the new one.
    windowStack.clear();
    if (WindowController* current = currentWindow.Get(); current && current->IsOpen()) current->Close(false);
    ShowWindow(window, true);
}

void WindowsManager::MoveCurrentWindowBack() {
    WindowController* current = currentWindow.Get();
    if (!current) return;
    Log::Info("MoveCurrentWindowBack " + current->name());
    current->onClosed.Remove(this);
    windowStack.push_back(Handle<WindowController>(current));
    if (current->IsOpen()) current->Close(false);
}

void WindowsManager::PopWindow(WindowController& window) {
    Log::Info("PopWindow " + window.name());
    window.onClosed.Remove(this);
    // A window closing that is no longer the current one (replaced meanwhile) leaves the
    // current window and the stack alone.
    if (currentWindow && currentWindow.Get() != &window) return;
    while (!windowStack.empty()) {
        Handle<WindowController> top = windowStack.back();
        windowStack.pop_back();
        if (top) {
            ShowWindow(*top, false);
            return;
        }
    }
    currentWindow = {};
    HandleNoMoreWindows();
}

void WindowsManager::AnimateDarkBackground(bool isShown) {
    if (Animator* backdrop = darkBackground.Get()) backdrop->SetBool("IsShown", isShown);
}

void WindowsManager::HandleWindowOpening(WindowController&, bool) { AnimateDarkBackground(true); }

void WindowsManager::HandleNoMoreWindows() { AnimateDarkBackground(false); }

bool WindowsManager::IsShowing(const WindowController& window) const {
    if (currentWindow.Get() == &window) return true;
    return std::any_of(windowStack.begin(), windowStack.end(),
                       [&](const Handle<WindowController>& w) { return w.Get() == &window; });
}

bool WindowsManager::IsTransitioning() const {
    return std::any_of(shownWindows.begin(), shownWindows.end(),
                       [](const Handle<WindowController>& w) { return w && w->IsAnimating(); });
}

bool WindowsManager::HandleBack() {
    if (IsTransitioning()) return false;
    if (WindowController* current = currentWindow.Get(); current && current->IsOpen())
        return current->OnBackPressed();
    onBackWithoutWindow.Invoke();
    return false;
}

void WindowsManager::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) HandleBack();
}

void WindowsManager::LateUpdate() { RefreshInputBlocker(); }

void WindowsManager::Track(WindowController& window) {
    std::erase_if(shownWindows, [](const Handle<WindowController>& w) { return !w; });
    for (const auto& w : shownWindows)
        if (w.Get() == &window) return;
    shownWindows.emplace_back(&window);
}

void WindowsManager::RefreshInputBlocker() {
    GameObject* blocker = inputBlocker.Get();
    if (!blocker) return;
    const bool block = IsTransitioning();
    if (blocker->activeSelf() != block) blocker->SetActive(block);
}

} // namespace fern::engine
