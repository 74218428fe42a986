#pragma once
// The window stack of one scene: one current window on top of a dimmed backdrop; windows
// pushed over it wait on a stack and come back, without animation, when the one above closes.
// Build it with WindowLayer (WindowLayer.h), which also explains how to make a window.
//
//   windows.ShowWindow(settings, true);   // settings becomes the current window
//   windows.PushWindow(confirm);          // settings waits under confirm
//   confirm.Close(true);                  // settings is back (no animation)
//   windows.ChangeWindow(shop);           // whatever was shown and stacked is dropped
//
// Input: while any window of the layer animates, the layer's input blocker covers the screen
// (taps are swallowed) and Escape is ignored; otherwise Escape goes to the current window's
// OnBackPressed, or, with no window shown, to onBackWithoutWindow (a scene's quit dialog).
// Asking for the window that is already current does nothing (a double tap opens it once).
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {


class WindowsManager : public Component {
public:
    /// The dimming layer behind windows; its bool parameter "IsShown" fades it in and out.
    Handle<Animator> darkBackground;
    /// Windows moved back under the current one, top last. Only closed windows are on it.
    std::vector<Handle<WindowController>> windowStack;
    /// The window on top, or none.
    Handle<WindowController> currentWindow;
    /// Covers the screen while a window animates; inactive otherwise.
    Handle<GameObject> inputBlocker;
    /// Escape was pressed while no window is shown and nothing animates.
    Signal<> onBackWithoutWindow;

    /// Makes `window` current and opens it; the previous current window is left as it is (use
    /// PushWindow or ChangeWindow for that). Does nothing when it is current and open already.
    void ShowWindow(WindowController& window, bool animated);
    /// Shows `window` over the current one, which waits on the stack.
    void PushWindow(WindowController& window);
    /// Closes the current window (without animation), drops the stack and shows `window`.
    void ChangeWindow(WindowController& window);
    /// The current window's close handler: brings the top of the stack back, or ends the
    /// windows (HandleNoMoreWindows) when the stack is empty.
    void PopWindow(WindowController& window);
    /// Puts the current window on the stack and closes it without animation.
    void MoveCurrentWindowBack();
    void AnimateDarkBackground(bool isShown);

    /// Called after a window was made current and opened; the base shows the backdrop.
    virtual void HandleWindowOpening(WindowController& window, bool animated);
    /// Called when the last window closed; the base hides the backdrop.
    virtual void HandleNoMoreWindows();

    /// A window is current.
    bool HasWindow() const { return static_cast<bool>(currentWindow); }
    /// `window` is current or waiting on the stack.
    bool IsShowing(const WindowController& window) const;
    /// Some window this manager showed is playing in or out.
    bool IsTransitioning() const;
    /// The back key: the current window's OnBackPressed, else onBackWithoutWindow. Ignored
    /// while something animates. Returns whether a window handled it.
    bool HandleBack();

    /// Escape.
    void Update() override;
    /// The input blocker follows IsTransitioning (after this frame's animation step, so the
    /// next frame's taps see it).
    void LateUpdate() override;

private:
    void Track(WindowController& window);
    void RefreshInputBlocker();

    std::vector<Handle<WindowController>> shownWindows;  // every window ever shown, for IsTransitioning
};

} // namespace fern::engine
