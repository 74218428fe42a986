#pragma once
// Windows: full-screen UI panels shown one at a time by a WindowsManager.
//
// How to make a window (see also WindowLayer.h, which builds the objects):
//
//     class RewardWindow : public engine::WindowController {
//     public:
//         engine::Text* title = nullptr;           // wired by the builder
//         void OnOpening() override {
//             WindowController::OnOpening();       // raise the notification first
//             title->text = "Your reward";         // fill the content from the model
//         }
//     };
//
//     auto& windows = WindowLayer::Create<WindowsManager>(scene, "Windows", 40);
//     auto& reward = WindowLayer::AddWindow<RewardWindow>(windows, "Reward Window");
//     // build the window's widgets under reward.content() (a 1920x1080 reference canvas,
//     // centred; lay the window out from the centre so every screen shape fits)
//     reward.AddCloseButton(closeButton);          // taps close it (animated)
//     windows.ShowWindow(reward, true);            // or PushWindow / ChangeWindow
//
// What a window guarantees:
//  - It is full screen: its root is stretched over the layer; taps that hit none of its own
//    graphics fall on the dark background, which swallows them, so nothing under a window
//    is ever pressed.
//  - Escape (the desktop's back key) and the close button call OnBackPressed on the current
//    window; both are ignored while any window of the layer animates, and so are taps (the
//    layer's input blocker covers the screen then).
//  - Opening is announced exactly once per opening (OnOpening, then OnOpened when the
//    play-in animation has finished); closing likewise (OnClosing, then onClosed). A window
//    without an animator, or whose animator is inactive, runs both at once.
//
// The play-in/play-out animation is the window's Animator with a bool parameter "Open". A
// WindowAnimationBehaviour on the play-in state (windowState Open) and on the play-out state
// (windowState Closed) reports their start and end. Two optional resting states, "Shown" and
// "Hidden", are jumped to when a window opens or closes without animation, so that an
// un-animated open is not left showing the hidden pose (assets/animators/ui/window.json).
#include <memory>
#include <optional>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/tasks/Awaitables.h"

namespace fern::engine {

class Animator;
class Button;

/// Completed once; a flow waits on it with `co_await signal->Wait()`.
struct CompletionSignal {
    bool completed = false;
    /// Resumes at step 4 of the frame after completion (at once if already completed).
    static detail::WaitUntilAwaiter Wait(std::shared_ptr<CompletionSignal> signal) {
        return WaitUntil([signal] { return signal->completed; });
    }
};

/// Base of every window. Subclasses fill their content in OnOpening (call the base first)
/// and never change game state themselves: they send events and redraw from the model.
class WindowController : public Component {
public:
    /// The numbers are compared: Closed 0, Open 1, Hidden 2.
    FERN_NESTED_ENUM(WindowState, Closed, Open, Hidden)

    /// Starts Closed. Open as soon as opening begins (before the animation has finished).
    WindowState windowState = WindowState::Closed;
    /// Raised when the window starts opening / has finished opening / starts closing / has
    /// finished closing. Subscribe with an owner key (Signal::Add(callback, owner)); removing an
    /// owner that is not subscribed does nothing.
    Signal<WindowController&> onOpening;
    Signal<WindowController&> onOpened;
    Signal<WindowController&> onClosing;
    /// The manager's pop handler is subscribed here while the window is its current one.
    Signal<WindowController&> onClosed;
    /// Completed each time the window finishes closing, then replaced by a fresh one: read it
    /// after showing the window and await it (WaitForNextClose).
    std::shared_ptr<CompletionSignal> onClosedAwaiter = std::make_shared<CompletionSignal>();

    WindowController() = default;

    /// Starts closing. Not open: logs the error "trying to close non open window <name>" and
    /// changes nothing. Animated with an active animator: plays out, and onClosed fires when
    /// the play-out has finished. Otherwise at once: OnClosing, onClosed, the awaiter, the
    /// object deactivated. The state is Closed when this returns.
    virtual void Close(bool animated);
    /// Deactivates an open window without any notification (state Hidden); Open brings it back
    /// as it was. Not open: logs "trying to hide a non open window".
    virtual void Hide();
    /// Raise onOpening / onOpened / onClosing. Overrides call the base first.
    virtual void OnOpening();
    virtual void OnOpened();
    virtual void OnClosing();
    /// From the state behaviour when a play-in (Open) or play-out (Closed) starts / ends.
    virtual void OnWindowAnimationStart(WindowState state);
    virtual void OnWindowAnimationEnd(WindowState state);
    /// The back key or the close button. The base closes the window animated; return false
    /// to refuse (a window that must be answered).
    virtual bool OnBackPressed();

    /// Shows the window. Hidden: back at once, no notification. Open: nothing. Closed: the
    /// object is activated and the state set Open; animated with an active animator it plays
    /// in (OnOpening on its start, OnOpened on its end), otherwise OnOpening and OnOpened now.
    /// Called by WindowsManager::ShowWindow; use the manager to show windows.
    void Open(bool animated);
    bool IsOpen() const { return windowState == WindowState::Open; }
    /// Between AnimateIn/AnimateOut and the end of that animation.
    bool IsAnimating() const { return animatingTo.has_value(); }
    void AnimateIn();
    void AnimateOut();

    /// Taps on `button` close the window (through OnBackPressed) unless something animates.
    void AddCloseButton(Button& button);
    /// The object the window's widgets go under (the animated part); the window's own object
    /// until a builder sets another.
    GameObject& content() const;
    void SetContent(GameObject& part);

    /// Resumes after the window's next close: `co_await window.WaitForNextClose();`.
    detail::WaitUntilAwaiter WaitForNextClose() const { return CompletionSignal::Wait(onClosedAwaiter); }

    /// A play-out still running is cut short: the close is finished now (onClosed, the
    /// awaiter), so that whoever waits for it is not left waiting. Open does this first.
    void FinishPendingClose();

    // The state behaviour's entry points: they drop a report of an animation that was cut
    // short (a play-out interrupted by a new opening), then call the virtual hooks.
    void NotifyAnimationStart(WindowState state);
    void NotifyAnimationEnd(WindowState state);

private:
    Animator* PlayingAnimator() const;
    /// Puts the animator in its resting state without playing (Shown or Hidden).
    void JumpToRestingPose(bool shown);
    void FinishClosing();
    void CompleteClosedAwaiter();

    std::optional<WindowState> animatingTo;
    GameObject* contentPart = nullptr;
};

} // namespace fern::engine
