#pragma once
#include <functional>

namespace fern {

class UnitController;

/// A timed condition on a unit, kept in the unit's effect list and advanced by the unit every
/// frame until it has stopped. The unit drops stopped effects after each update.
class UnitStatusEffect {
public:
    explicit UnitStatusEffect(UnitController& unit) : unitController(&unit) {}
    virtual ~UnitStatusEffect() = default;

    UnitController* unitController;
    float duration = 0.f;
    float uptime = 0.f;

    bool HasStopped() const { return duration <= uptime; }

    /// Runs the effect for `duration` seconds from now.
    virtual void Start(float duration);
    /// Advances the effect by one frame; called only while it has not stopped.
    virtual void Update(float deltaTime) {}
    /// Ends the effect now.
    virtual void Stop();
    /// The effect now ends `duration` seconds from now, without restarting its fade-in.
    void RefreshDuration(float duration);
};

/// An effect whose strength (intensity, 0 to 1) fades in over `inTime` and out over the last
/// `outTime` seconds; subclasses turn the intensity into animation speed or tint.
class IntensityUnitStatusEffect : public UnitStatusEffect {
public:
    struct Config {
        float inTime = 0.f;
        float outTime = 0.f;
        /// Scales the fades; 0 means 1.
        float maxIntensity = 1.f;
        /// Called once when the effect runs out by itself (not on Stop).
        std::function<void()> onFinished;
    };

    IntensityUnitStatusEffect(UnitController& unit, Config config);

    Config config;

    void Update(float deltaTime) override;
    /// Stops and applies intensity 0, so no speed factor or tint outlives the effect.
    void Stop() override;
    /// The intensity for the current uptime.
    float CurrentIntensity() const;

protected:
    virtual void UpdateIntensity(float intensity) {}
};

} // namespace fern
