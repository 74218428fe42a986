#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace fern::engine {

namespace {
// A tween that loops forever and is advanced by a huge step (a long stall) does not replay
// every loop it skipped: after this many loop ends in one step it jumps to the final one.
constexpr int kMaxLoopEndsPerStep = 64;
// Frame steps of 1/60 s summed in floats fall a hair short of whole seconds: a tween this
// close to an end (of a loop or of all loops) has reached it, so a 1 s tween ends on frame 60.
constexpr double kTimeTolerance = 1e-4;
} // namespace

Tween::Tween(float durationSeconds)
    : loopDuration(std::isfinite(durationSeconds) && durationSeconds > 0.0f ? durationSeconds : 0.0f) {}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
    delaySeconds = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    loopCount = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool value) {
    unscaled = value;
    return *this;
}

Tween& Tween::SetTimeScale(float value) {
    speed = std::isfinite(value) && value > 0.0f ? value : 0.0f;
    return *this;
}

Tween& Tween::SetTarget(const Object& object) {
    target = Handle<Object>(const_cast<Object*>(&object));
    hasTarget = true;
    return *this;
}

bool Tween::IsTarget(const Object& object) const {
    return hasTarget && target == Handle<Object>(const_cast<Object*>(&object));
}

Tween& Tween::SetAutoKill(bool value) {
    isAutoKill = value;
    return *this;
}

Tween& Tween::OnStart(Callback callback) { onStart = std::move(callback); return *this; }
Tween& Tween::OnUpdate(Callback callback) { onUpdate = std::move(callback); return *this; }
Tween& Tween::OnStepComplete(Callback callback) { onStepComplete = std::move(callback); return *this; }
Tween& Tween::OnComplete(Callback callback) { onComplete = std::move(callback); return *this; }
Tween& Tween::OnKill(Callback callback) { onKill = std::move(callback); return *this; }

float Tween::fullDuration() const {
    if (loopCount < 0 && loopDuration > 0.0f) return std::numeric_limits<float>::infinity();
    return delaySeconds + loopDuration * static_cast<float>(loopCount < 0 ? 1 : loopCount);
}

void Tween::Call(const Callback& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("A tween's ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("A tween's ") + what + " callback failed with an unknown exception");
    }
}

void Tween::Kill(bool complete) {
    if (killed) return;
    if (complete) Complete();
    if (killed) return;  // Complete with auto-kill, or a callback, killed it already
    killed = true;
    playing = false;
    OnKilled();
    Call(onKill, "OnKill");
}

void Tween::Complete() {
    if (killed) return;
    if (loopCount < 0) {
        // Forever: end the loop it is in.
        double local = std::max(0.0, position - delaySeconds);
        int loop = 0;
        float fraction = 0.0f;
        LoopAt(local, loop, fraction);
        loopCount = loop + 1;
    }
    GotoPosition(fullDuration(), true);
    if (isAutoKill) Kill();
}

void Tween::Restart() {
    if (killed) return;
    GotoPosition(0.0, false);
    playing = true;
}

void Tween::Goto(float seconds) {
    if (killed) return;
    GotoPosition(std::isfinite(seconds) ? seconds : 0.0f, false);
}

void Tween::LoopAt(double local, int& loop, float& fraction) const {
    if (loopDuration <= 0.0f) {
        loop = 0;
        fraction = 1.0f;
        return;
    }
    double loops = std::floor((local + kTimeTolerance) / loopDuration);
    if (loopCount >= 0 && loops >= static_cast<double>(loopCount)) {
        loop = loopCount - 1;
        fraction = 1.0f;
        return;
    }
    loop = static_cast<int>(std::min(loops, 2.0e9));
    fraction = static_cast<float>(std::clamp((local - loops * loopDuration) / loopDuration, 0.0, 1.0));
}

void Tween::ApplyLoop(int loop, float fraction, bool fire) {
    // A yoyo plays every odd loop backwards, easing included.
    float t = (loopType == LoopType::Yoyo && (loop % 2) == 1) ? 1.0f - fraction : fraction;
    float eased = Easing::Evaluate(ease, t);
    Apply(eased, fire);
}

void Tween::FinishStartup(bool fire) {
    started = true;
    Startup();
    if (fire) Call(onStart, "OnStart");
}

void Tween::BeforeStart() {
    if (started) {
        ApplyLoop(0, 0.0f, false);
        completed = false;
        loopsDone = 0;
    }
    position = 0.0f;
}

void Tween::GotoPosition(double newPosition, bool fire) {
    if (killed) return;
    double end = fullDuration();
    double target = std::clamp(std::isfinite(newPosition) ? newPosition : end, 0.0, end);
    if (newPosition > position) {
        // Within a hair of the end or of the start after the delay: exactly there.
        if (end - target <= kTimeTolerance) target = end;
        if (position < delaySeconds && target > delaySeconds && target - delaySeconds <= kTimeTolerance)
            target = delaySeconds;
    }
    double old = position;

    if (target < delaySeconds || (target == 0.0 && delaySeconds > 0.0f)) {
        // Before the start: a tween that had started shows its start values again.
        BeforeStart();
        position = target;
        return;
    }

    if (target < old) {
        // Backwards (rewinding): no callbacks, no loop-by-loop replay.
        int loop = 0;
        float fraction = 0.0f;
        LoopAt(target - delaySeconds, loop, fraction);
        if (!started) FinishStartup(false);
        ApplyLoop(loop, fraction, false);
        position = target;
        loopsDone = loop;
        if (target < end) completed = false;
        return;
    }

    if (!started) FinishStartup(fire);
    if (killed) return;

    int oldLoop = 0;
    float oldFraction = 0.0f;
    LoopAt(std::max(0.0, old - delaySeconds), oldLoop, oldFraction);
    int newLoop = 0;
    float newFraction = 0.0f;
    LoopAt(target - delaySeconds, newLoop, newFraction);
    bool reachesEnd = (loopCount >= 0 || loopDuration <= 0.0f) && target >= end;

    // Every loop end crossed: finish that loop, tell OnStepComplete, rewind for the next.
    int crossed = 0;
    for (int loop = oldLoop; loop < newLoop && !killed; ++loop) {
        if (++crossed > kMaxLoopEndsPerStep) {
            loop = newLoop - 1;  // skip to the last loop end
            loopsDone = loop;
        }
        ApplyLoop(loop, 1.0f, fire);
        ++loopsDone;
        if (fire) Call(onStepComplete, "OnStepComplete");
        if (loopType == LoopType::Restart) RewindForLoop();
    }
    if (killed) return;

    position = target;
    ApplyLoop(newLoop, newFraction, fire);
    if (fire) Call(onUpdate, "OnUpdate");
    if (reachesEnd && !completed && !killed) {
        completed = true;
        loopsDone = loopCount;
        if (fire) {
            Call(onStepComplete, "OnStepComplete");
            Call(onComplete, "OnComplete");
        }
    }
}

Tween* TweenHandle::Get() const {
    std::shared_ptr<Tween> tween = ref.lock();
    return tween && !tween->killed ? tween.get() : nullptr;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* tween = Get()) tween->Kill(complete);
}

void TweenHandle::Complete() {
    if (Tween* tween = Get()) tween->Complete();
}

} // namespace fern::engine
