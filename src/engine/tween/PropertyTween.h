#pragma once
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace fern::engine {

/// Interpolation for the value types tweens move; `t` is not clamped (Back and Elastic
/// overshoot).
struct TweenMath {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }
    static float Add(float a, float b) { return a + b; }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

/// A tween of one value (float, Vector2, Vector3 or Color) read and written through a getter
/// and a setter. The start value is read through the getter when the tween starts, unless
/// From() gave one.
template <class T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    /// Made by Tweener::To.
    PropertyTween(Getter get, Setter set, T end, float durationSeconds)
        : Tween(durationSeconds), getter(std::move(get)), setter(std::move(set)), endArgument(end), endValue(end) {}

    /// Starts from `value` instead of the current value, and sets it at once (so nothing
    /// shows the old value during the delay).
    PropertyTween& From(T value) {
        startValue = value;
        hasFrom = true;
        if (setter) setter(value);
        return *this;
    }
    /// The end value is an offset from the start value (move by, rotate by).
    PropertyTween& SetRelative(bool value = true) {
        relative = value;
        return *this;
    }

    const T& start() const { return startValue; }
    const T& end() const { return endValue; }

private:
    void Startup() override {
        if (!hasFrom && getter) startValue = getter();
        endValue = relative ? TweenMath::Add(startValue, endArgument) : endArgument;
    }
    void Apply(float eased, bool) override {
        if (setter) setter(eased == 1.0f ? endValue : TweenMath::Lerp(startValue, endValue, eased));
    }

    Getter getter;
    Setter setter;
    T endArgument;
    T startValue{};
    T endValue;
    bool hasFrom = false;
    bool relative = false;
};

} // namespace fern::engine
