#pragma once

namespace fern {

/// A timer advanced explicitly, by scaled, unscaled or given time.
///
/// The elapsed time is compared before it is advanced: the timer finishes on the first update at
/// which the elapsed time had already reached the duration, one update after the time was
/// reached. A timer with duration <= 0 finishes on its first update.
class BasicTimer {
public:
    enum class State { Stopped = 0, Running = 1, Finished = 2 };

    float duration = 0.f;
    float time = 0.f;
    State state = State::Stopped;

    void Start(float newDuration) {
        duration = newDuration;
        Start();
    }
    /// Restarts with the current duration.
    void Start() {
        time = 0.f;
        state = State::Running;
    }
    void Restart() { Start(); }
    void Stop() { state = State::Stopped; }

    bool HasStarted() const { return state != State::Stopped; }
    bool HasFinished() const { return state == State::Finished; }
    bool IsRunning() const { return state == State::Running; }
    /// time ÷ duration clamped to 0..1; 1 when the duration is not positive.
    float Progress() const;

    /// Advances by the game's scaled frame time; true exactly on the call that finishes.
    bool UpdateScaled();
    /// Advances by the unscaled frame time; true exactly on the call that finishes.
    bool UpdateUnscaled();
    /// Advances by `dt`; true exactly on the call that finishes.
    bool UpdateBy(float dt);
};

} // namespace fern
