/*
 * Plays a sorted list of tweens along a single timeline. The adding methods validate a part with
 * Check, then Add places it and extends `loopDuration`; callbacks become zero-length tweens and
 * take the same path. During play, Apply turns the eased fraction into a time, and PlayTimeline
 * moves each part to its own local time. The layout must be complete before play starts, as adding
 * throws afterwards.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameError.h"
#include "engine/tween/Tweener.h"

namespace fern::engine {

namespace {

/// A part that only calls back: zero long, it completes (and calls) when the timeline
/// reaches it.
class CallbackTween final : public Tween {
public:
    explicit CallbackTween(Callback callback) : Tween(0.0f) { OnComplete(std::move(callback)); }

private:
    void Apply(float, bool) override {}
};

} // namespace

// Linear keeps timeline time even, leaving the easing to the parts. The length starts at zero and
// grows as parts are added.
Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

// Runs before anything is changed, so a rejected part leaves the sequence as it was.
void Sequence::Check(Tween& part, const char* operation) const {
    std::string what = std::string("Cannot ") + operation + " a tween to a sequence: ";
    if (hasStarted() || elapsed() > 0.0f) throw GameError(what + "the sequence has already started playing");
    if (&part == this) throw GameError(what + "it is the sequence itself");
    if (!part.isActive()) throw GameError(what + "the tween has been killed");
    if (part.isInSequence()) throw GameError(what + "the tween already belongs to a sequence");
    if (part.hasStarted() || part.elapsed() > 0.0f) throw GameError(what + "the tween has already started playing");
    if (part.loops() < 0) throw GameError(what + "the tween loops forever");
    if (part.owner != owner) throw GameError(what + "the tween was made by another tweener");
    // Adding an enclosing sequence would make a cycle of parents.
    for (const Sequence* s = parent; s; s = s->parent)
        if (s == &part) throw GameError(what + "the tween contains this sequence");
}

void Sequence::Add(float start, Tween& part) {
    part.parent = this;
    part.playing = true;
    Part entry{start, part.shared_from_this(), nextOrder++};
    auto at = std::upper_bound(parts.begin(), parts.end(), entry, [](const Part& a, const Part& b) {
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
    parts.insert(at, std::move(entry));
    lastStart = start;
    // A shorter part never shortens the timeline. With 1 second so far, appending 2 seconds gives
    // 3; joining 0.5 then ends at 1.5 and the length stays 3.
    loopDuration = std::max(loopDuration, start + part.fullDuration());
}

Sequence& Sequence::Append(Tween& part) {
    Check(part, "append");
    Add(loopDuration, part);
    return *this;
}

Sequence& Sequence::Join(Tween& part) {
    Check(part, "join");
    Add(lastStart, part);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& part) {
    Check(part, "insert");
    // Negative, NaN and infinite times become 0; a NaN start would break the sorting.
    Add(std::isfinite(atSeconds) && atSeconds > 0.0f ? atSeconds : 0.0f, part);
    return *this;
}

Sequence& Sequence::Prepend(Tween& part) {
    Check(part, "prepend");
    // Makes room first, so the part added at 0 ends where the old content now begins.
    PrependInterval(part.fullDuration());
    Add(0.0f, part);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (hasStarted() || elapsed() > 0.0f) throw GameError("Cannot add an interval to a sequence that has already started playing");
    // `lastStart` stays put, so a Join after the pause still starts beside the part before it.
    if (std::isfinite(seconds) && seconds > 0.0f) loopDuration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (hasStarted() || elapsed() > 0.0f) throw GameError("Cannot add an interval to a sequence that has already started playing");
    if (!(std::isfinite(seconds) && seconds > 0.0f)) return *this;
    // Shifting every start equally keeps the list sorted.
    for (Part& p : parts) p.start += seconds;
    lastStart += seconds;
    loopDuration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(loopDuration, std::move(callback)); }

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (!owner) throw GameError("Cannot add a callback to a sequence that no tweener made");
    // Registering gives the callback the same owner, which Check requires. It counts as the last
    // added part, so a following Join starts with it.
    Tween& part = owner->Register(std::make_shared<CallbackTween>(std::move(callback)));
    return Insert(atSeconds, part);
}

void Sequence::Apply(float eased, bool fire) { PlayTimeline(eased * loopDuration, fire); }

// At time 4, a part starting at 3 goes to local time 1, while one starting at 5 is put before its
// start.
void Sequence::PlayTimeline(float time, bool fire) {
    // An equal time counts as forwards, so callbacks at 0 can fire on the first step. Moving
    // backwards fires none.
    bool forward = time >= timelineTime;
    timelineTime = time;
    auto visit = [&](Part& p) {
        Tween& t = *p.tween;
        if (t.killed) return;
        if (t.HasDeadTarget()) {
            t.Kill();
            return;
        }
        float local = time - p.start;
        if (local < 0.0f)
            t.BeforeStart();
        else
            t.GotoPosition(local, fire && forward);
    };
    // Forwards in timeline order, backwards in reverse, so that parts animating the same
    // value leave it as the part that comes first (or last) in time says.
    if (forward) {
        // `killed` is checked before each part because a callback may kill the sequence midway.
        for (std::size_t i = 0; i < parts.size() && !killed; ++i) visit(parts[i]);
    } else {
        for (std::size_t i = parts.size(); i-- > 0 && !killed;) visit(parts[i]);
    }
}

void Sequence::RewindForLoop() {
    // Every part back before its start (last first), so the next loop replays it from its
    // start values and calls its callbacks again.
    for (std::size_t i = parts.size(); i-- > 0;)
        if (!parts[i].tween->killed) parts[i].tween->BeforeStart();
    // Without this reset, the next loop's first small time would look like a backwards move and
    // silence its callbacks.
    timelineTime = 0.0f;
}

void Sequence::OnKilled() {
    for (Part& p : parts) p.tween->Kill();
}

} // namespace fern::engine
