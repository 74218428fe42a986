#pragma once

namespace fern::engine {

/// Game time, read through static accessors (`Time::deltaTime()`).
///
/// The engine advances it once at the start of every frame. Game code must take durations from
/// here (scaled time, so that pause and slow motion work) and never from the wall clock;
/// real-time waits use the unscaled values. Headless runs advance the unscaled clock by the fixed
/// step, so everything built on it is deterministic.
class Time {
public:
    /// Scaled duration of the current frame in seconds: unscaledDeltaTime * timeScale.
    static float deltaTime() { return delta; }
    /// Real duration of the current frame in seconds, independent of the time scale.
    static float unscaledDeltaTime() { return unscaledDelta; }
    /// Factor from real to game time; 0 pauses the game, 1 (the default) is normal speed.
    static float timeScale() { return scale; }
    /// Sets the time scale from the next frame on; throws GameError for a negative or
    /// non-finite value.
    static void SetTimeScale(float value);

    /// Scaled seconds since the engine started, at the start of this frame.
    static float time() { return static_cast<float>(scaledTotal); }
    static double timeAsDouble() { return scaledTotal; }
    /// Real seconds since the engine started, at the start of this frame.
    static float unscaledTime() { return static_cast<float>(unscaledTotal); }
    static double unscaledTimeAsDouble() { return unscaledTotal; }
    /// Number of frames started so far: 1 during the first frame, 0 before it.
    static int frameCount() { return frames; }

    /// Frames per second the windowed loop paces to; 0 or less runs unpaced. Default 60.
    static int targetFrameRate() { return targetRate; }
    static void SetTargetFrameRate(int framesPerSecond) { targetRate = framesPerSecond; }

    /// Starts a frame lasting `unscaledDt` real seconds. Called by the engine's frame loop;
    /// tests of time-driven helpers may call it directly. Throws GameError for a negative or
    /// non-finite duration.
    static void AdvanceFrame(float unscaledDt);
    /// Back to the start state (no frames, scale 1, target 60). Called when an engine starts.
    static void Reset();

private:
    static inline float delta = 0.0f;
    static inline float unscaledDelta = 0.0f;
    static inline float scale = 1.0f;
    static inline double scaledTotal = 0.0;
    static inline double unscaledTotal = 0.0;
    static inline int frames = 0;
    static inline int targetRate = 60;
};

} // namespace fern::engine
