#pragma once
// The Tweener plays every tween once per frame; the Tweens shortcuts create tweens on it.
//
// Usage (start-up):
//     Tweener tweener;                 // one at a time; it becomes Tweener::Current()
//     engine.AddSystem(tweener);       // plays tweens at step 5 of every frame
//     ...
//     engine.RemoveSystem(tweener);
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace fern::engine {

class Object;

/// Owns and plays the tweens. Each frame (EngineSystem::Animate, step 5) it advances every
/// playing tween that is not part of a sequence by Time::deltaTime (or unscaledDeltaTime for
/// unscaled tweens) times the tween's time scale, kills tweens whose target was destroyed
/// before they touch it, and forgets killed tweens. A tween made while the tweens are being
/// played (in a callback) first moves in the next frame. Main thread only.
class Tweener : public EngineSystem {
public:
    /// Becomes Tweener::Current(). Throws GameError when another tweener exists.
    Tweener();
    /// Drops every tween without calling their callbacks (the objects they would touch may
    /// be gone by now); kill them first (KillAll) where OnKill matters.
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    /// The tweener that exists, or nullptr.
    static Tweener* Current();
    /// The tweener that exists; throws GameError when there is none.
    static Tweener& Require();

    /// A tween of a value through a getter and a setter, from its current value to `end`.
    template <class T>
    PropertyTween<T>& To(typename PropertyTween<T>::Getter get, typename PropertyTween<T>::Setter set, T end,
                         float durationSeconds) {
        return Register(std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end, durationSeconds));
    }
    /// An empty sequence, to be filled before it starts.
    Sequence& CreateSequence() { return Register(std::make_shared<Sequence>()); }

    /// Takes ownership of a new tween and starts playing it (for tween kinds made outside
    /// this class).
    template <class T>
    T& Register(std::shared_ptr<T> tween) {
        T& result = *tween;
        Adopt(std::move(tween));
        return result;
    }

    /// Advances the tweens by one frame (step 5).
    void Animate() override;
    /// Advances the tweens by these durations (the frame's scaled and unscaled time).
    void Update(float scaledSeconds, float unscaledSeconds);

    /// Kills every tween whose target is `target` (in sequences too); returns how many.
    int Kill(const Object& target, bool complete = false);
    /// Kills every tween; returns how many.
    int KillAll(bool complete = false);
    /// Tweens that are active and not part of a sequence.
    int activeCount() const;

private:
    void Adopt(std::shared_ptr<Tween> tween);
    static void KillNested(Tween& tween, const Object& target, int& count);

    std::vector<std::shared_ptr<Tween>> tweens;
    bool updating = false;
};

} // namespace fern::engine
