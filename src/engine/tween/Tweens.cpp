/*
 * Builds common tweens on the current tweener out of small getter and setter lambdas. The
 * transform shortcuts go through On, which registers the tween and ties it to the game object,
 * while the others call Tweener::Require themselves and set no target. Nothing moves during these
 * calls: the tweener later runs the lambdas as it plays the tween. The references returned are to
 * tweens the tweener owns, so configure them at once and keep a TweenHandle for later use.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace fern::engine {

namespace {

// T has to be named by the caller, since it selects the PropertyTween type; G and S are deduced
// from the lambdas.
template <class T, class G, class S>
PropertyTween<T>& On(Transform& transform, G get, S set, T to, float seconds) {
    auto& tween = Tweener::Require().To<T>(std::move(get), std::move(set), to, seconds);
    // The lambdas hold a raw Transform pointer. With the game object as target, Update kills the
    // tween once that object is destroyed, before the pointer is used again.
    tween.SetTarget(transform.gameObject());
    return tween;
}

} // namespace

PropertyTween<Vector3>& Tweens::Move(Transform& transform, Vector3 to, float seconds) {
    Transform* t = &transform;
    return On<Vector3>(transform, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to,
                       seconds);
}

PropertyTween<Vector3>& Tweens::MoveLocal(Transform& transform, Vector3 to, float seconds) {
    Transform* t = &transform;
    return On<Vector3>(transform, [t] { return t->localPosition(); },
                       [t](const Vector3& v) { t->SetLocalPosition(v); }, to, seconds);
}

PropertyTween<float>& Tweens::MoveLocalX(Transform& transform, float to, float seconds) {
    Transform* t = &transform;
    return On<float>(transform, [t] { return t->localPosition().x; },
                     [t](const float& x) {
                         // Reads the position afresh at each step, so changes others make to y and
                         // z survive: at (1, 5, 0), an x of 3 gives (3, 5, 0).
                         Vector3 p = t->localPosition();
                         t->SetLocalPosition({x, p.y, p.z});
                     },
                     to, seconds);
}

PropertyTween<float>& Tweens::MoveLocalY(Transform& transform, float to, float seconds) {
    Transform* t = &transform;
    return On<float>(transform, [t] { return t->localPosition().y; },
                     [t](const float& y) {
                         // Together with MoveLocalX on the same transform, whichever runs second
                         // in a frame keeps the axis the first has just written.
                         Vector3 p = t->localPosition();
                         t->SetLocalPosition({p.x, y, p.z});
                     },
                     to, seconds);
}

PropertyTween<float>& Tweens::Rotate(Transform& transform, float degrees, float seconds) {
    Transform* t = &transform;
    // Degrees are treated as a plain number with no shortest way round: from a reading of 350 to a
    // target of 10, it turns back 340 degrees.
    return On<float>(transform, [t] { return t->localRotation(); }, [t](const float& d) { t->SetLocalRotation(d); },
                     degrees, seconds);
}

PropertyTween<Vector3>& Tweens::Scale(Transform& transform, Vector3 to, float seconds) {
    Transform* t = &transform;
    return On<Vector3>(transform, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                       to, seconds);
}

PropertyTween<Vector3>& Tweens::Scale(Transform& transform, float to, float seconds) {
    // z is read now, not when the tween starts: a scale of (1, 1, 2) with `to` 3 aims at (3, 3,
    // 2), even if z changes during a delay.
    return Scale(transform, Vector3{to, to, transform.localScale().z}, seconds);
}

PropertyTween<float>& Tweens::Float(std::function<float()> get, std::function<void(const float&)> set, float to,
                                    float seconds) {
    return Tweener::Require().To<float>(std::move(get), std::move(set), to, seconds);
}

PropertyTween<float>& Tweens::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    // Both lambdas share this float and keep it alive after the function returns. It holds `from`
    // until the setter first runs, which makes that the start value the getter reports.
    auto value = std::make_shared<float>(from);
    auto& tween = Tweener::Require().To<float>([value] { return *value; },
                                               [value, onValue = std::move(onValue)](const float& v) {
                                                   *value = v;
                                                   // Calling an empty std::function throws, and Update
                                                   // would then kill the tween; with this check it just
                                                   // runs silently.
                                                   if (onValue) onValue(v);
                                               },
                                               to, seconds);
    return tween;
}

Tween& Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    Sequence& s = Tweener::Require().CreateSequence();
    // The interval places the callback `seconds` into the sequence. No target is set, so a
    // callback that uses a scene object needs SetTarget on the returned tween to be dropped along
    // with it.
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    return s;
}

Sequence& Tweens::CreateSequence() { return Tweener::Require().CreateSequence(); }

int Tweens::Kill(const Object& target, bool complete) {
    // Uses Current, not Require, so that clean-up code can call this after the tweener is gone
    // without an exception.
    Tweener* tweener = Tweener::Current();
    return tweener ? tweener->Kill(target, complete) : 0;
}

} // namespace fern::engine
