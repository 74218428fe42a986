#pragma once
// Tweens: values that move from a start to an end over time, on an easing curve.
//
// Usage:
//     Tweens::MoveLocal(panel.transform(), {0, 0, 0}, 1.0f)
//         .SetEase(Ease::OutBounce)
//         .SetDelay(0.5f)
//         .OnComplete([&] { ShowCaptions(); });
//     TweenHandle fade = Tweens::Float([&] { return bar.fillAmount; },
//                                      [&](float v) { bar.fillAmount = v; }, 0.0f, 0.25f)
//                            .SetTarget(bar);           // killed when the bar is destroyed
//     fade.Kill();                                      // stops it where it is
//
// Lifecycle: a tween is created playing and is advanced by the Tweener once per frame (step 5,
// see Engine.h), by scaled game time unless SetUnscaled() was called (then it also runs while
// the game is paused). Its start value is read when its delay has passed, not when it is
// created, so tweens queued one after the other continue from where the previous one left
// the value. When it has played all its loops it completes (OnComplete, once) and, unless
// SetAutoKill(false), is killed (OnKill) and forgotten; keep a TweenHandle, never a Tween&,
// across frames. Configure a tween right after creating it, before it starts.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace fern::engine {

class Sequence;
class Tweener;

/// What a tween with more than one loop does at the end of each loop.
FERN_ENUM(LoopType,
          Restart,  ///< jump back to the start and play again
          Yoyo)     ///< play backwards, then forwards again, ...

/// Base of every tween (property tweens and sequences). Created only through a Tweener
/// (Tweens::..., Tweener::To, Tweener::CreateSequence) and owned by it. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- configuration (chainable; call before the tween starts) ----

    /// Waits this many seconds before starting (once, not per loop). Negative counts as 0.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease value);
    /// Plays `count` loops (-1 or less: forever; 0 counts as 1).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time (Time::unscaledDeltaTime): it keeps playing while the game is paused
    /// or slowed down. Default: scaled game time.
    Tween& SetUnscaled(bool value = true);
    /// Plays this much faster (2) or slower (0.5) than its clock; negative counts as 0.
    Tween& SetTimeScale(float value);
    /// The object the tween animates: once it is destroyed the tween is killed before it
    /// touches it again (no OnComplete). Tweener::Kill(target) finds tweens by it.
    Tween& SetTarget(const Object& target);
    /// false: a completed tween stays (paused at its end) so that it can be restarted.
    Tween& SetAutoKill(bool value);

    /// Once, when the tween starts (its delay has passed).
    Tween& OnStart(Callback callback);
    /// Every time the tween has moved its values (every frame while playing).
    Tween& OnUpdate(Callback callback);
    /// At the end of every loop, the last one included.
    Tween& OnStepComplete(Callback callback);
    /// Once, when the last loop ends (also after Complete()). Not called when killed.
    Tween& OnComplete(Callback callback);
    /// Once, when the tween is killed (after completing, by Kill, or by a destroyed target).
    Tween& OnKill(Callback callback);

    // ---- control ----

    void Pause() { playing = false; }
    void Play() { playing = true; }
    /// Stops the tween for good, leaving its values where they are; with `complete` it jumps
    /// to the end first (OnComplete). Killing a tween inside a sequence takes it out of the
    /// sequence's play. Safe from inside the tween's own callbacks.
    void Kill(bool complete = false);
    /// Jumps to the end (final values, OnComplete) and, with auto-kill, kills it. A tween that
    /// loops forever ends at the end of its current loop.
    void Complete();
    /// Back to the start values (without callbacks) and playing from the beginning, delay
    /// included. Needs SetAutoKill(false) once the tween has completed.
    void Restart();
    /// Moves to `seconds` after its creation (delay included) without calling callbacks.
    void Goto(float seconds);

    // ---- state ----

    /// False once killed.
    bool isActive() const { return !killed; }
    bool isPlaying() const { return playing && !killed; }
    bool isComplete() const { return completed; }
    /// Whether its delay has passed and its start values were taken.
    bool hasStarted() const { return started; }
    /// Seconds of one loop.
    float duration() const { return loopDuration; }
    float delay() const { return delaySeconds; }
    int loops() const { return loopCount; }
    /// Delay plus all loops; infinity for a tween that loops forever.
    float fullDuration() const;
    /// Seconds played so far, delay included.
    float elapsed() const { return static_cast<float>(position); }
    int completedLoops() const { return loopsDone; }
    bool isUnscaled() const { return unscaled; }
    float timeScale() const { return speed; }
    bool autoKill() const { return isAutoKill; }
    /// True when it is part of a sequence (then the sequence plays it).
    bool isInSequence() const { return parent != nullptr; }
    /// Whether SetTarget was called with an object that has been destroyed since.
    bool HasDeadTarget() const { return hasTarget && !target; }
    /// Whether SetTarget named this object.
    bool IsTarget(const Object& object) const;

protected:
    explicit Tween(float durationSeconds);

    /// Takes the start values (called once, when the delay has passed).
    virtual void Startup() {}
    /// Puts the values where they are `eased` of the way (eased fraction of the loop, 0..1
    /// give start and end; easing curves may leave that range). For a sequence `time` is the
    /// timeline position (eased fraction times duration). `fire`: callbacks may run.
    virtual void Apply(float eased, bool fire) = 0;
    /// Called between two loops of a restarting tween, before the next loop plays.
    virtual void RewindForLoop() {}
    /// Called when killed (a sequence kills its parts).
    virtual void OnKilled() {}

    /// Runs a user callback, logging (not propagating) an exception from it.
    void Call(const Callback& callback, const char* what);
    /// Moves to `newPosition` (seconds since creation, delay included). Moving forward runs
    /// the callbacks when `fire` is set; moving back never runs callbacks.
    void GotoPosition(double newPosition, bool fire);
    /// Moves to before its start: a tween that had started shows its start values again.
    void BeforeStart();

    float loopDuration;

private:
    friend class Tweener;
    friend class Sequence;
    friend class TweenHandle;

    /// The loop fraction (before easing) and the loop index at a position past the delay.
    void LoopAt(double local, int& loop, float& fraction) const;
    void ApplyLoop(int loop, float fraction, bool fire);
    void FinishStartup(bool fire);

    Tweener* owner = nullptr;
    Sequence* parent = nullptr;
    Handle<Object> target;
    bool hasTarget = false;
    float delaySeconds = 0.0f;
    Ease ease = Ease::OutQuad;
    int loopCount = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    float speed = 1.0f;
    bool isAutoKill = true;

    Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

    double position = 0.0;  // double: forever-looping tweens run for hours
    int loopsDone = 0;
    bool started = false;
    bool completed = false;
    bool playing = true;
    bool killed = false;
};

/// A weak reference to a tween: empty once the tween is killed or gone. Store this, not the
/// Tween&, to stop or query a tween later. Copies are cheap.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : ref(tween.weak_from_this()) {}
    TweenHandle(const std::shared_ptr<Tween>& tween) : ref(tween) {}

    /// The tween while it is active, else nullptr.
    Tween* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool IsActive() const { return Get() != nullptr; }
    /// Kills the tween if it is still active (see Tween::Kill).
    void Kill(bool complete = false);
    /// Completes the tween if it is still active.
    void Complete();
    /// Forgets the tween (it keeps playing).
    void Reset() { ref.reset(); }

private:
    std::weak_ptr<Tween> ref;
};

} // namespace fern::engine
