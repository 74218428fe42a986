/*
 * Drives tweens with fixed engine steps and compares the values, callback counts and handles they
 * leave behind. Most cases go through one fixture that registers a Tweener as a system of its own
 * Engine, so a tween made through the Tweens shortcuts moves on when Run steps that engine.
 * Expected values follow from frame counts: the steps are a sixtieth of a second, and a duration
 * or delay is spent in whole frames. The curve checks need no engine, and the last test builds its
 * own Tweener because it checks what happens before one exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace fern::engine {
namespace {

// Sixty steps make one second, so Run(15) is a quarter second and Run(30) half a second in the
// sums below.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // Declaration order matters: scene is created through engine, so engine must come first.
    // Members go in reverse order, so the tweener is gone before the engine, and the destructor
    // unregisters it while both still exist.
    Engine engine;
    Tweener tweener;
    Scene& scene = engine.Scenes().CreateScene("Tween Test");
    float value = 0.0f;

    TweenTest() { engine.AddSystem(tweener); }
    ~TweenTest() override { engine.RemoveSystem(tweener); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Both lambdas capture the fixture, so tweens made here read and write the same value field.
    // Two of them running at once would write over each other.
    PropertyTween<float>& ValueTo(float to, float seconds) {
        return Tweens::Float([this] { return value; }, [this](const float& v) { value = v; }, to, seconds);
    }
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (std::string_view name : FernEnumNames(Ease{})) {
        Ease ease = static_cast<Ease>(&name - FernEnumNames(Ease{}).data());
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << name;
        // Time outside 0..1 clamps to the nearer end, and NaN counts as the start.
        EXPECT_EQ(Easing::Evaluate(ease, -2.0f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, 5.0f), 1.0f) << name;
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.0f) << name;
        float mid = Easing::Evaluate(ease, 0.5f);
        EXPECT_TRUE(std::isfinite(mid)) << name;
    }
    // Worked by hand: OutQuad is 1 - (1 - t)², so 0.5 gives 0.75. InOutQuad is 2t² in its first
    // half, so 0.25 gives 0.125. InBounce is one minus OutBounce at 1 - t.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutQuad, 0.25f, 0.125f},
        // Bounce curves are exact from any start (tweeny's own start offset is not used).
        {Ease::InBounce, 0.5f, 1.0f - 0.765625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    // Back overshoots below the start on the way in.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, MovesFromTheCurrentValueAndCompletesOnce) {
    value = 10.0f;
    int completed = 0, killed = 0;
    // A tween that ends by itself is also killed by default, so one run raises both counters. The
    // handle is kept to ask about the tween after it has ended.
    TweenHandle handle = ValueTo(20.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    // Half of the 60 frames: 10 + (20 - 10) × 0.5 = 15.
    Run(30);
    EXPECT_NEAR(value, 15.0f, 1e-3f);
    EXPECT_TRUE(handle.IsActive());
    Run(30);
    EXPECT_EQ(value, 20.0f);  // exactly the end
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(handle.IsActive());
    // Extra frames after the end must neither fire the callback again nor leave the tween in the
    // active list.
    Run(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweener.activeCount(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    int started = 0;
    ValueTo(100.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    Run(15);
    EXPECT_EQ(value, 0.0f);
    value = 50.0f;  // changed during the delay: the tween continues from here
    Run(15);
    EXPECT_EQ(started, 1);
    // Halfway through the 0.5 s move: 50 + (100 - 50) × 0.5 = 75. A start value read at creation
    // would give 50 here.
    Run(15);
    EXPECT_NEAR(value, 75.0f, 1e-3f);
    Run(15);
    EXPECT_EQ(value, 100.0f);
}

TEST_F(TweenTest, FromSetsTheStartAtOnceAndRelativeAddsToIt) {
    value = 3.0f;
    // From replaces the current 3 as the start. One second of delay and one of movement take the
    // 120 frames below.
    ValueTo(10.0f, 1.0f).From(0.0f).SetDelay(1.0f);
    EXPECT_EQ(value, 0.0f);  // shown from the start, not after the delay
    Run(120);
    EXPECT_EQ(value, 10.0f);
    // Relative makes 5 a distance instead of a goal: 10 + 5 = 15.
    ValueTo(5.0f, 0.5f).SetRelative();
    Run(30);
    EXPECT_EQ(value, 15.0f);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    GameObject& panel = scene.CreateGameObject("Panel");
    std::vector<std::string> journal;
    Sequence& s = Tweens::CreateSequence();
    // Timeline: first move 0 to 0.5 s, pause to 1.0, callback at 1.0, second move 1.0 to 1.5. Join
    // starts with the part appended last, so the value tween runs 1.0 to 1.25. InsertCallback
    // takes a time from the start of the sequence and does not lengthen it.
    s.Append(Tweens::MoveLocalX(panel.transform(), 100.0f, 0.5f).SetEase(Ease::Linear)
                 .OnComplete([&] { journal.push_back("moved"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { journal.push_back("paused"); })
        .Append(Tweens::MoveLocalX(panel.transform(), 0.0f, 0.5f).SetEase(Ease::Linear))
        .Join(ValueTo(1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("value"); }))
        .InsertCallback(0.25f, [&] { journal.push_back("quarter"); });
    s.OnComplete([&] { journal.push_back("done"); });
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);

    Run(15);  // 0.25 s
    EXPECT_NEAR(panel.transform().localPosition().x, 50.0f, 1e-3f);
    Run(15);
    EXPECT_NEAR(panel.transform().localPosition().x, 100.0f, 1e-3f);
    EXPECT_EQ(value, 0.0f);  // the joined part waits for its place
    // This reaches 1.0 s, where the second move is only about to begin, so x is still near 100.
    Run(30);
    EXPECT_NEAR(panel.transform().localPosition().x, 100.0f, 1e-3f);
    Run(15);  // 1.25 s: the second move started from where the first ended
    EXPECT_NEAR(panel.transform().localPosition().x, 50.0f, 1e-3f);
    EXPECT_EQ(value, 1.0f);
    // Only 15 frames are left to play. The surplus makes sure the end is reached, which allows the
    // exact comparison.
    Run(30);
    EXPECT_EQ(panel.transform().localPosition().x, 0.0f);
    // The entries follow the timeline and not the order of the calls: "quarter" was added last but
    // fires first.
    EXPECT_EQ(journal, (std::vector<std::string>{"quarter", "moved", "paused", "value", "done"}));
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    int steps = 0, completed = 0;
    // Three passes of 30 frames go 0 to 10, back to 0, and to 10 again. The step callback fires at
    // the end of each pass, the complete callback only after the third.
    ValueTo(10.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    Run(30);
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    Run(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);  // on the way back
    Run(15);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
    Run(30);
    EXPECT_EQ(value, 10.0f);  // an odd number of yoyo loops ends at the end
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completed, 1);

    // A sequence that restarts replays its callbacks every loop.
    int calls = 0;
    Sequence& s = Tweens::CreateSequence();
    s.AppendInterval(0.1f).AppendCallback([&] { ++calls; });
    s.SetLoops(4);
    // Four loops of 0.1 s need 24 frames, so 30 leave room for the last callback.
    Run(30);
    EXPECT_EQ(calls, 4);

    // Forever, until killed.
    value = 0.0f;
    TweenHandle forever = ValueTo(1.0f, 0.1f).SetLoops(-1);
    // Two seconds is about twenty passes, far beyond the end of a tween that does not loop.
    Run(120);
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0.0f;
    Tweens::Float([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 0.5f);
    ValueTo(1.0f, 0.5f).SetUnscaled();
    Time::SetTimeScale(0.0f);
    Run(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(value, 1.0f);

    // Slowed down: a scaled tween takes longer, an unscaled one does not care.
    Time::SetTimeScale(0.5f);
    value = 0.0f;
    ValueTo(1.0f, 0.5f).SetUnscaled().SetEase(Ease::Linear);
    Run(15);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // The scaled tween stood still during the pause and has now had 0.25 s × 0.5 = 0.125 s of its
    // 0.5 s. After the next 15 frames it is only halfway.
    EXPECT_LT(scaled, 0.5f);
    Run(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_LT(scaled, 1.0f);
}

TEST_F(TweenTest, KilledWhenTheTargetIsDestroyed) {
    GameObject& dino = scene.CreateGameObject("Dino");
    int completed = 0, killed = 0;
    TweenHandle move = Tweens::MoveLocal(dino.transform(), {100, 0, 0}, 1.0f).OnComplete([&] { ++completed; })
                           .OnKill([&] { ++killed; });
    // Nested in a sequence too: the part is skipped, the rest plays on.
    GameObject& egg = scene.CreateGameObject("Egg");
    bool after = false;
    Sequence& s = Tweens::CreateSequence();
    s.Append(Tweens::Scale(egg.transform(), 2.0f, 0.5f)).AppendCallback([&] { after = true; });
    // Both tweens must be under way when their targets go: 10 frames is a third of the egg's part
    // and a sixth of the move.
    Run(10);
    Object::Destroy(dino);
    Object::Destroy(egg);
    Run(60);  // ASan would catch a write into the destroyed transforms
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(after);
    EXPECT_EQ(tweener.activeCount(), 0);

    // Or killed by target on purpose.
    GameObject& bar = scene.CreateGameObject("Bar");
    Tweens::Scale(bar.transform(), 0.0f, 1.0f);
    Tweens::Rotate(bar.transform(), 90.0f, 1.0f);
    // Tweens made on a transform are found through its GameObject. The result is the number
    // killed, and they leave the active list without another step.
    EXPECT_EQ(Tweens::Kill(bar), 2);
    EXPECT_EQ(tweener.activeCount(), 0);
}

TEST_F(TweenTest, KillCompleteAndRestart) {
    int completed = 0;
    TweenHandle t = ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Run(30);
    t.Kill();
    EXPECT_NEAR(value, 5.0f, 0.01f);  // left where it was
    EXPECT_EQ(completed, 0);
    Run(30);
    EXPECT_NEAR(value, 5.0f, 0.01f);

    // Without auto kill a completed tween stays alive and can be restarted. It runs from the 5
    // left by the killed tween up to 20.
    Tween& u = ValueTo(20.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completed; });
    TweenHandle uh = u;
    Run(1);
    // Complete jumps to the end value and fires the callback at once, with no step needed.
    uh.Complete();
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(uh.IsActive());  // kept for a restart
    uh.Get()->Restart();
    Run(1);
    EXPECT_LT(value, 20.0f);
    // With the single frame above this makes 61, one more than the second run needs.
    Run(60);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, SequencesRefuseWrongParts) {
    Tween& started = ValueTo(1.0f, 1.0f);
    Tween& forever = ValueTo(1.0f, 1.0f).SetLoops(-1);
    Sequence& playing = Tweens::CreateSequence();
    playing.AppendInterval(1.0f);
    // One frame is enough to start all three. A started tween can no longer become a part, and a
    // started sequence takes no more parts.
    Run(1);
    EXPECT_THROW(Tweens::CreateSequence().Append(started), GameError);
    EXPECT_THROW(Tweens::CreateSequence().Append(forever), GameError);
    EXPECT_THROW(playing.AppendInterval(1.0f), GameError);  // it has started
    EXPECT_THROW(playing.Append(ValueTo(2.0f, 1.0f)), GameError);
    Tween& part = ValueTo(3.0f, 1.0f);
    Tweens::CreateSequence().Append(part);
    Sequence& third = Tweens::CreateSequence();
    EXPECT_THROW(third.Append(part), GameError);  // already in a sequence
    EXPECT_THROW(third.Append(third), GameError);
}

TEST_F(TweenTest, FailingCallbacksAreLogged) {
    LogCapture capture;
    int after = 0;
    // Both tweens end in the same frame. The exception from the first must be caught around its
    // callback, or the second would never count.
    ValueTo(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("broken"); });
    ValueTo(1.0f, 0.1f).OnComplete([&] { ++after; });
    Run(10);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "broken"));
    EXPECT_EQ(after, 1);
}

TEST(TweenerTest, OnlyOneAtATimeAndShortcutsNeedOne) {
    Engine engine;
    float v = 0.0f;
    // No Tweener exists yet, so the shortcut has nowhere to put the tween and throws.
    EXPECT_THROW(Tweens::Float([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f), GameError);
    Tweener tweener;
    // The refused second instance must leave the first one registered as the current one.
    EXPECT_THROW(Tweener second, GameError);
    EXPECT_EQ(Tweener::Current(), &tweener);
}

} // namespace
} // namespace fern::engine
