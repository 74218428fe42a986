#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/windows/WindowLayer.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

/// A window that writes its notifications into a journal as "<name>.<event>".
class JournalWindow : public WindowController {
public:
    std::vector<std::string>* journal = nullptr;
    bool refuseBack = false;
    void OnOpening() override {
        WindowController::OnOpening();
        Note("opening");
    }
    void OnOpened() override {
        WindowController::OnOpened();
        Note("opened");
    }
    void OnClosing() override {
        WindowController::OnClosing();
        Note("closing");
    }
    bool OnBackPressed() override { return !refuseBack && WindowController::OnBackPressed(); }

private:
    void Note(const char* event) {
        if (journal) journal->push_back(name() + "." + event);
    }
};

struct WindowsFixture : test::UiFixture {
    AnimationSystem animation;
    LogCapture log;
    std::vector<std::string> journal;
    WindowsManager& windows = WindowLayer::Create<WindowsManager>(scene, "Windows", 40);

    WindowsFixture() { engine.AddSystem(animation); }
    ~WindowsFixture() { engine.RemoveSystem(animation); }

    JournalWindow& Add(const std::string& name, bool animated = true) {
        auto& w = WindowLayer::AddWindow<JournalWindow>(windows, name);
        w.journal = &journal;
        w.onClosed.Add([this](WindowController& c) { journal.push_back(c.name() + ".closed"); }, this);
        if (!animated) w.GetComponent<Animator>()->SetEnabled(false);
        return w;
    }
    void Frames(int n) { pointer.Wait(n); }
    /// Enough frames for any play-in or play-out to finish.
    void Settle() { Frames(30); }
    bool Dimmed() { return windows.darkBackground && windows.darkBackground->GetBool("IsShown"); }
    float BackdropAlpha() {
        return windows.darkBackground->gameObject().GetComponent<CanvasGroup>()->alpha;
    }
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

TEST(WindowsManagerTest, AnimatedOpenAndCloseNotifyOnceAtTheRightMoment) {
    WindowsFixture f;
    auto& a = f.Add("A");
    f.windows.ShowWindow(a, true);
    EXPECT_TRUE(a.IsOpen());  // open at once, before the animation
    EXPECT_TRUE(a.IsAnimating());
    EXPECT_TRUE(f.Dimmed());
    f.Frames(2);
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.opening"}));
    EXPECT_TRUE(f.windows.inputBlocker->activeSelf());  // taps are swallowed while it plays in
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.opened"}));
    EXPECT_FALSE(f.windows.inputBlocker->activeSelf());
    EXPECT_NEAR(a.content().GetComponent<CanvasGroup>()->alpha, 1.f, 1e-3f);
    EXPECT_NEAR(f.BackdropAlpha(), 1.f, 1e-3f);

    auto awaiter = a.onClosedAwaiter;
    a.Close(true);
    EXPECT_EQ(a.windowState, WindowController::WindowState::Closed);  // closed at once ...
    EXPECT_FALSE(awaiter->completed);                                  // ... but onClosed waits
    EXPECT_EQ(f.windows.currentWindow.Get(), &a);
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closing", "A.closed"}));
    EXPECT_TRUE(awaiter->completed);
    EXPECT_NE(a.onClosedAwaiter, awaiter);  // re-armed for the next close
    EXPECT_FALSE(a.onClosedAwaiter->completed);
    EXPECT_FALSE(f.windows.HasWindow());
    EXPECT_FALSE(f.Dimmed());
    EXPECT_FALSE(a.gameObject().activeSelf());  // an invisible window catches no taps
    EXPECT_NEAR(f.BackdropAlpha(), 0.f, 1e-3f);
    EXPECT_FALSE(f.windows.darkBackground->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts);

    // And again: a second cycle notifies the same way.
    f.windows.ShowWindow(a, true);
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.opening", "A.opened"}));
}

TEST(WindowsManagerTest, WithoutAnimatorEverythingHappensAtOnce) {
    WindowsFixture f;
    auto& a = f.Add("A", false);
    f.windows.ShowWindow(a, true);
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.opening", "A.opened"}));
    EXPECT_FALSE(a.IsAnimating());
    a.Close(true);
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closing", "A.closed"}));
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(f.windows.HasWindow());
    EXPECT_FALSE(f.Dimmed());
}

TEST(WindowsManagerTest, PushedWindowReturnsTheOneUnderneathWithoutAnimation) {
    WindowsFixture f;
    auto& a = f.Add("A");
    auto& b = f.Add("B");
    f.windows.ShowWindow(a, true);
    f.Settle();
    f.TakeJournal();
    auto aClosed = a.onClosedAwaiter;

    f.windows.PushWindow(b);
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closing", "A.closed"}));  // no pop of the stack
    EXPECT_TRUE(aClosed->completed);
    ASSERT_EQ(f.windows.windowStack.size(), 1u);
    EXPECT_TRUE(f.windows.IsShowing(a));
    EXPECT_EQ(f.windows.currentWindow.Get(), &b);
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"B.opening", "B.opened"}));

    b.Close(true);
    f.Settle();
    // A comes back at once and announces its opening again.
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"B.closing", "B.closed", "A.opening", "A.opened"}));
    EXPECT_EQ(f.windows.currentWindow.Get(), &a);
    EXPECT_TRUE(f.windows.windowStack.empty());
    EXPECT_TRUE(f.Dimmed());
    EXPECT_NEAR(a.content().GetComponent<CanvasGroup>()->alpha, 1.f, 1e-3f);  // shown, not the hidden pose

    a.Close(false);
    EXPECT_FALSE(f.windows.HasWindow());
    EXPECT_FALSE(f.Dimmed());
}

TEST(WindowsManagerTest, ChangeWindowDropsTheStackAndLeavesNoWindowOpenBehind) {
    WindowsFixture f;
    auto& a = f.Add("A");
    auto& b = f.Add("B");
    auto& c = f.Add("C");
    f.windows.ShowWindow(a, true);
    f.windows.PushWindow(b);
    f.Settle();
    f.windows.ChangeWindow(c);
    f.Settle();
    EXPECT_EQ(f.windows.currentWindow.Get(), &c);
    EXPECT_TRUE(f.windows.windowStack.empty());
    EXPECT_FALSE(a.IsOpen());
    EXPECT_FALSE(b.IsOpen());
    EXPECT_TRUE(f.Dimmed());
    c.Close(true);
    f.Settle();
    EXPECT_FALSE(f.windows.HasWindow());
    EXPECT_FALSE(a.IsOpen());
}

TEST(WindowsManagerTest, AWindowAskedForTwiceOpensOnce) {
    WindowsFixture f;
    auto& a = f.Add("A");
    f.windows.ShowWindow(a, true);
    f.windows.ShowWindow(a, true);
    f.windows.PushWindow(a);
    f.windows.ChangeWindow(a);
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.opening", "A.opened"}));
    EXPECT_TRUE(f.windows.windowStack.empty());
    a.Close(true);
    f.Settle();
    // One pop handler only: one close ends the windows and nothing runs twice.
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closing", "A.closed"}));
    EXPECT_FALSE(f.windows.HasWindow());
}

TEST(WindowsManagerTest, ClosingOrHidingAWindowThatIsNotOpenIsAnErrorThatChangesNothing) {
    WindowsFixture f;
    auto& a = f.Add("A", false);
    a.Close(true);
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "trying to close non open window A"));
    a.Hide();
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "trying to hide a non open window"));
    EXPECT_TRUE(f.TakeJournal().empty());

    f.windows.ShowWindow(a, false);
    f.TakeJournal();
    auto awaiter = a.onClosedAwaiter;
    a.Close(false);
    a.Close(false);
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closing", "A.closed"}));
    EXPECT_EQ(f.log.Count(Log::Level::Error), 3);
    EXPECT_TRUE(awaiter->completed);
}

TEST(WindowsManagerTest, HiddenWindowComesBackSilentlyAndOpenTwiceDoesNothing) {
    WindowsFixture f;
    auto& a = f.Add("A");
    f.windows.ShowWindow(a, true);
    f.Settle();
    f.TakeJournal();
    a.Open(true);
    a.Hide();
    EXPECT_EQ(a.windowState, WindowController::WindowState::Hidden);
    EXPECT_FALSE(a.gameObject().activeSelf());
    a.Open(true);
    f.Settle();
    EXPECT_TRUE(a.IsOpen());
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_TRUE(f.TakeJournal().empty());
}

TEST(WindowsManagerTest, ReopeningDuringThePlayOutFinishesTheCloseFirst) {
    WindowsFixture f;
    auto& a = f.Add("A");
    f.windows.ShowWindow(a, true);
    f.Settle();
    a.Close(true);
    f.Frames(2);
    f.TakeJournal();
    auto awaiter = a.onClosedAwaiter;
    f.windows.ShowWindow(a, true);  // the pop ran (no window), then it opens again
    EXPECT_TRUE(awaiter->completed);
    f.Settle();
    EXPECT_EQ(f.TakeJournal(), (std::vector<std::string>{"A.closed", "A.opening", "A.opened"}));
    EXPECT_EQ(f.windows.currentWindow.Get(), &a);
    EXPECT_TRUE(f.Dimmed());
    EXPECT_NEAR(a.content().GetComponent<CanvasGroup>()->alpha, 1.f, 1e-3f);
}

TEST(WindowsManagerTest, EscapeClosesTheCurrentWindowButNotWhileSomethingAnimates) {
    WindowsFixture f;
    auto& a = f.Add("A");
    int backWithoutWindow = 0;
    f.windows.onBackWithoutWindow.Add([&] { ++backWithoutWindow; });
    f.windows.ShowWindow(a, true);
    Input::QueueKey(KeyCode::Escape, true);
    f.Frames(1);
    Input::QueueKey(KeyCode::Escape, false);
    f.Frames(1);
    EXPECT_TRUE(a.IsOpen());  // still playing in: ignored
    f.Settle();

    a.refuseBack = true;
    Input::QueueKey(KeyCode::Escape, true);
    f.Frames(1);
    Input::QueueKey(KeyCode::Escape, false);
    EXPECT_TRUE(a.IsOpen());  // a window may insist on an answer
    a.refuseBack = false;

    Input::QueueKey(KeyCode::Escape, true);
    f.Frames(1);
    Input::QueueKey(KeyCode::Escape, false);
    EXPECT_FALSE(a.IsOpen());
    f.Settle();
    EXPECT_EQ(backWithoutWindow, 0);
    Input::QueueKey(KeyCode::Escape, true);
    f.Frames(1);
    EXPECT_EQ(backWithoutWindow, 1);
}

TEST(WindowsManagerTest, CloseButtonClosesAndTapsDuringTransitionsDoNothing) {
    WindowsFixture f;
    auto& a = f.Add("A");
    auto& buttonObject = f.Widget("Close Button", a.content(), {0.5f, 0.5f}, {0.f, 0.f}, {200.f, 120.f});
    buttonObject.AddComponent<Image>();
    auto& close = buttonObject.AddComponent<Button>();
    a.AddCloseButton(close);

    // A button under the window layer: covered by the backdrop while a window is shown.
    auto& under = f.Widget("Map Button", f.canvasObject, {0.5f, 0.5f}, {600.f, 0.f}, {200.f, 120.f});
    under.AddComponent<Image>();
    int underClicks = 0;
    under.AddComponent<Button>().onClick.Add([&] { ++underClicks; });

    f.windows.ShowWindow(a, true);
    f.Frames(1);
    f.pointer.Click(RectTransform::Of(buttonObject));  // while it plays in: swallowed
    EXPECT_TRUE(a.IsOpen());
    f.Settle();
    f.pointer.Click(RectTransform::Of(under));
    EXPECT_EQ(underClicks, 0);
    f.pointer.Click(RectTransform::Of(buttonObject));
    EXPECT_FALSE(a.IsOpen());
    f.Settle();
    f.pointer.Click(RectTransform::Of(under));
    EXPECT_EQ(underClicks, 1);  // nothing left over the map once the window is gone
}

TEST(WindowsManagerTest, AFlowAwaitingTheCloseResumesAfterIt) {
    WindowsFixture f;
    auto& a = f.Add("A");
    bool resumed = false;
    struct Host : Component {};
    auto& host = f.scene.CreateGameObject("Flow").AddComponent<Host>();
    f.windows.ShowWindow(a, true);
    auto flow = [](WindowController& window, bool& done) -> Task {
        co_await window.WaitForNextClose();
        done = true;
    };
    host.StartRoutine(flow(a, resumed));
    f.Settle();
    EXPECT_FALSE(resumed);
    a.Close(true);
    EXPECT_FALSE(resumed);
    f.Settle();
    EXPECT_TRUE(resumed);
}

} // namespace
} // namespace fern::engine
