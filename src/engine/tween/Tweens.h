#pragma once
// Shortcuts that make tweens on the current Tweener (Tweener::Require(): they throw GameError
// when no tweener exists). Tweens of a transform target its game object, so they stop when it
// is destroyed. UI shortcuts (anchored position, fill, fade) are in engine/ui/UiTweens.h.
#include <functional>

#include "engine/core/Vector.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"

namespace fern::engine {

class Object;
class Transform;

/// Creating tweens.
class Tweens {
public:
    /// World position to `to`.
    static PropertyTween<Vector3>& Move(Transform& transform, Vector3 to, float seconds);
    /// Local position to `to`.
    static PropertyTween<Vector3>& MoveLocal(Transform& transform, Vector3 to, float seconds);
    /// Local x only (y and z stay free for others to move).
    static PropertyTween<float>& MoveLocalX(Transform& transform, float to, float seconds);
    static PropertyTween<float>& MoveLocalY(Transform& transform, float to, float seconds);
    /// Local z rotation to `degrees`, turning through every degree in between (from 0 to 360
    /// is a full turn, not none).
    static PropertyTween<float>& Rotate(Transform& transform, float degrees, float seconds);
    /// Local scale to `to`.
    static PropertyTween<Vector3>& Scale(Transform& transform, Vector3 to, float seconds);
    /// Local scale to `to` on x and y (z stays).
    static PropertyTween<Vector3>& Scale(Transform& transform, float to, float seconds);

    /// Any float through a getter and a setter; set a target when they touch a scene object.
    static PropertyTween<float>& Float(std::function<float()> get, std::function<void(const float&)> set, float to,
                                       float seconds);
    /// A number running from `from` to `to`, handed to `onValue` every frame.
    static PropertyTween<float>& Value(float from, float to, float seconds, std::function<void(float)> onValue);
    /// Calls `callback` after `seconds` (scaled time unless SetUnscaled()).
    static Tween& DelayedCall(float seconds, std::function<void()> callback);
    /// An empty sequence to fill.
    static Sequence& CreateSequence();

    /// Kills the tweens whose target is `target`; returns how many (0 without a tweener).
    static int Kill(const Object& target, bool complete = false);
};

} // namespace fern::engine
