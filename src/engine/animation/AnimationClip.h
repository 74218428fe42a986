#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"

namespace fern::engine {

/// A call a clip makes when its playback passes `time` (seconds from the clip's start): the
/// animator hands `function` and `intParameter` to the AnimationEventReceiver components of its
/// object and to its onAnimationEvent callbacks.
struct AnimationEvent {
    float time = 0.f;
    std::string function;
    int intParameter = 0;
    FERN_FIELDS(AnimationEvent, time, function, intParameter)
};

/// One key of a number curve: the value at a time (seconds).
struct AnimationCurveKey {
    float time = 0.f;
    float value = 0.f;
    FERN_FIELDS(AnimationCurveKey, time, value)
};

/// One key of a sprite curve: the sprite shown from `time` on.
struct SpriteCurveKey {
    float time = 0.f;
    SpriteRef sprite;
    FERN_FIELDS(SpriteCurveKey, time, sprite)
};

/// A property of a part of the animated object that changes over the clip. `path` names the
/// part below the animator's object ("Body/Head"; empty for the object itself). Sprite and Alpha
/// drive the part's AnimatableSprite component; the others its transform (local values, rotation
/// in degrees). Animate parts below the object rather than the object itself: game code owns
/// the place and facing (mirrored scale) of the object the animator sits on.
struct AnimationCurve {
    FERN_NESTED_ENUM(Property, PositionX, PositionY, Rotation, ScaleX, ScaleY, Sprite, Alpha)
    FERN_NESTED_ENUM(Interpolation, Linear, Constant)

    std::string path;
    Property property = Property::PositionX;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationCurveKey> keys;    // every property but Sprite, times ascending
    std::vector<SpriteCurveKey> sprites;    // Sprite, times ascending
    FERN_FIELDS(AnimationCurve, path, property, interpolation, keys, sprites)

    /// The value at `time`: the first key's value before it, the last key's after it, linear
    /// (or held, for Constant) in between.
    float Evaluate(float time) const;
    /// The sprite shown at `time` (the last key at or before it; the first key before that).
    const SpriteRef* EvaluateSprite(float time) const;
};

namespace detail {

/// The first key after `time` (as std::upper_bound finds it). Curves mostly have a handful of
/// keys, where walking them is cheaper than the mispredicted branches of a binary search; the
/// walk stops at the last key, which the callers know to lie after `time`.
template <class Key>
typename std::vector<Key>::const_iterator KeyAfter(const std::vector<Key>& keys, float time) {
    constexpr std::size_t kWalkedKeys = 8;
    if (keys.size() > kWalkedKeys)
        return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto after = keys.begin();
    const auto last = keys.end() - 1;
    while (after != last && !(time < after->time)) ++after;
    return after;
}

} // namespace detail

// Inline: every animator evaluates every curve of its playing states each frame.
inline float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto after = detail::KeyAfter(keys, time);
    const AnimationCurveKey& b = *after;
    const AnimationCurveKey& a = *(after - 1);
    if (interpolation == Interpolation::Constant || b.time <= a.time) return a.value;
    float t = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * t;
}

inline const SpriteRef* AnimationCurve::EvaluateSprite(float time) const {
    if (sprites.empty()) return nullptr;
    auto after = std::upper_bound(sprites.begin(), sprites.end(), time,
                                  [](float t, const SpriteCurveKey& k) { return t < k.time; });
    if (after == sprites.begin()) return &sprites.front().sprite;
    return &(after - 1)->sprite;
}

/// A piece of animation: its length, whether it loops, the events it raises and the curves it
/// plays on the object's parts.
struct AnimationClip {
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time once loaded
    std::vector<AnimationCurve> curves;
    FERN_FIELDS(AnimationClip, name, length, loop, events, curves)

    /// True when the clip raises an event calling `function` with `intParameter`.
    bool HasEvent(std::string_view function, int intParameter) const;

    /// Checks authored values; reports each problem with its member path below `path`
    /// ("clips[2]"), then sorts the events by time.
    void Check(const std::string& path, const std::function<void(const std::string&, const std::string&)>& report);
};

} // namespace fern::engine
