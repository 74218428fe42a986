/*
 * Keeps the tweens in one list, moves the top-level ones forward each frame and drops those that
 * have ended. Adopt adds to the list, Animate passes the frame's two clocks to Update, and Update
 * drives each tween through GotoPosition, which runs user callbacks. Those callbacks can create or
 * kill tweens here, so the loops go by index up to a count taken beforehand and hold their own
 * shared_ptr to the tween in hand.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fern::engine {

namespace {
Tweener* current = nullptr;
} // namespace

Tweener::Tweener() {
    // Throws before `current` is touched, so the tweener that already exists stays the current
    // one.
    if (current) throw GameError("A tweener already exists; only one may exist at a time");
    current = this;
    tweens.reserve(64);
}

Tweener::~Tweener() {
    for (auto& tween : tweens) {
        // Setting the flag directly, not through Kill, also skips OnKilled; a TweenHandle whose
        // tween is still held elsewhere then returns nullptr.
        tween->killed = true;
        tween->owner = nullptr;
    }
    tweens.clear();
    if (current == this) current = nullptr;
}

Tweener* Tweener::Current() { return current; }

Tweener& Tweener::Require() {
    if (!current) throw GameError("No tweener exists: create one and add it to the engine to play tweens");
    return *current;
}

void Tweener::Adopt(std::shared_ptr<Tween> tween) {
    tween->owner = this;
    tweens.push_back(std::move(tween));
}

void Tweener::Animate() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void Tweener::Update(float scaledSeconds, float unscaledSeconds) {
    updating = true;
    // Only the tweens that exist now: ones made by callbacks wait for the next frame.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];  // kept alive through its callbacks
        // A sequence moves its own parts; advancing them here too would play them twice.
        if (tween->killed || tween->parent) continue;
        // Tested before the playing check, so a paused tween with a destroyed target is killed as
        // well.
        if (tween->HasDeadTarget()) {
            tween->Kill();
            continue;
        }
        if (!tween->playing || tween->completed) continue;
        // Position includes the delay, so the time scale shortens that too: at speed 2, a 1 s
        // delay passes in 0.5 s.
        double step = static_cast<double>(tween->unscaled ? unscaledSeconds : scaledSeconds) * tween->speed;
        try {
            // Call already catches exceptions from user callbacks; those arriving here come from
            // elsewhere, such as Startup or Apply.
            tween->GotoPosition(tween->position + step, true);
        } catch (const std::exception& e) {
            Log::Error(std::string("A tween failed and was killed: ") + e.what());
            tween->Kill();
            continue;
        } catch (...) {
            Log::Error("A tween failed with an unknown exception and was killed");
            tween->Kill();
            continue;
        }
        // Read after the callbacks: an OnComplete that restarts a tween of nonzero length has
        // cleared `completed`, so it plays on.
        if (tween->completed && tween->isAutoKill) tween->Kill();
    }
    updating = false;
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->killed || t->parent; });
}

void Tweener::KillNested(Tween& tween, const Object& target, int& count) {
    if (tween.killed) return;
    if (tween.IsTarget(target)) {
        tween.Kill();
        ++count;
        return;
    }
    // Reached only when the sequence itself doesn't match; a matching one counts as one kill,
    // whatever it contains.
    if (auto* sequence = dynamic_cast<Sequence*>(&tween))
        for (auto& part : sequence->parts) KillNested(*part.tween, target, count);
}

int Tweener::Kill(const Object& target, bool complete) {
    int count = 0;
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];
        if (tween->killed || tween->parent) continue;
        if (tween->IsTarget(target)) {
            tween->Kill(complete);
            ++count;
        } else {
            KillNested(*tween, target, count);
        }
    }
    return count;
}

int Tweener::KillAll(bool complete) {
    int count = 0;
    const std::size_t n = tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> tween = tweens[i];
        if (tween->killed || tween->parent) continue;
        tween->Kill(complete);
        ++count;
    }
    // Erasing during Update would shift entries below its fixed count, so Update's own erase
    // removes them afterwards.
    if (!updating) std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return t->killed || t->parent; });
    return count;
}

int Tweener::activeCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const std::shared_ptr<Tween>& t) {
        return !t->killed && !t->parent;
    }));
}

} // namespace fern::engine
