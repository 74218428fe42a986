#pragma once
#include <optional>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

namespace fern {

/// A value that is held for an authored delay: the pending target of a projectile, say.
/// Only `duration` is authored; the value and the elapsed time are run state.
template <class T>
struct TimedValue {
    float duration = 0.f;
    float time = 0.f;
    std::optional<T> value;

    FERN_FIELDS(TimedValue, duration)

    /// Holds the value and restarts the delay.
    void Start(T newValue) {
        value = std::move(newValue);
        time = 0.f;
    }
    bool HasStarted() const { return value.has_value(); }
    const std::optional<T>& GetValue() const { return value; }
    /// Replaces the held value without restarting the delay.
    void ChangeValue(T newValue) { value = std::move(newValue); }
    bool HasFinished() const { return duration <= time; }
    void Stop() { value.reset(); }

    /// Advances by `dt`. Without a value: false. When the delay is over: calls back with
    /// done = true, clears the value and returns true. Otherwise adds the time, calls back with
    /// done = false and returns false. The callback may Stop() or ChangeValue().
    template <class Callback>
    bool UpdateBy(float dt, Callback&& callback) {
        if (!value) return false;
        if (duration <= time) {
            T held = std::move(*value);
            value.reset();
            callback(held, true);
            return true;
        }
        time += dt;
        callback(*value, false);
        return false;
    }
    /// Advances by the game's frame time.
    template <class Callback>
    bool Update(Callback&& callback) {
        return UpdateBy(engine::Time::deltaTime(), std::forward<Callback>(callback));
    }
};

} // namespace fern
