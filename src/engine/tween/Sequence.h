#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace fern::engine {

/// A timeline of tweens and callbacks played as one tween: parts are appended one after the
/// other, joined to run beside the previous part, or inserted at a time.
///
/// Usage:
///     Sequence& s = Tweens::CreateSequence();
///     s.Append(Tweens::MoveLocalX(panel, 0.0f, 1.0f))
///      .AppendInterval(6.0f)
///      .Append(Tweens::MoveLocalX(title, -1000.0f, 1.0f))
///      .Join(Tweens::MoveLocalX(subtitle, -1000.0f, 1.0f))
///      .AppendCallback([&] { panel.SetActive(false); });
///     s.SetUnscaled();
///
/// A part is taken over by the sequence: the Tweener no longer plays it on its own, its
/// delay, loops and ease apply inside the sequence, and its own clock settings (unscaled,
/// time scale, paused) are replaced by the sequence's. Parts that start later take their start
/// values when the timeline reaches them, so a chain of moves continues from where the
/// previous one ended. A part whose target is destroyed is skipped. Add every part before the
/// sequence starts playing (the first frame after its creation, or when its delay has passed).
class Sequence final : public Tween {
public:
    /// Adds `part` after everything added so far. Throws GameError when the part cannot be
    /// added (see Insert).
    Sequence& Append(Tween& part);
    /// Adds `part` to start together with the part appended or inserted last (at 0 when
    /// there is none).
    Sequence& Join(Tween& part);
    /// Adds `part` to start `atSeconds` into the timeline. Throws GameError when the sequence
    /// has started, when the part has started, is killed, loops forever, already belongs to a
    /// sequence, is this sequence or was made by another Tweener.
    Sequence& Insert(float atSeconds, Tween& part);
    /// Adds `part` at the very start, moving everything added so far back by its length.
    Sequence& Prepend(Tween& part);
    /// Adds a pause at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds a pause at the start, moving everything back.
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` when the timeline reaches its end so far (once per loop).
    Sequence& AppendCallback(Callback callback);
    /// Calls `callback` when the timeline reaches `atSeconds` (once per loop).
    Sequence& InsertCallback(float atSeconds, Callback callback);

    /// Number of parts (tweens and callbacks).
    int partCount() const { return static_cast<int>(parts.size()); }

    /// Made only by Tweener::CreateSequence.
    Sequence();

private:
    friend class Tweener;

    struct Part {
        float start;
        std::shared_ptr<Tween> tween;
        int order;  // insertion order, to keep equal starts in the order added
    };

    void Check(Tween& part, const char* operation) const;
    void Add(float start, Tween& part);
    void Apply(float eased, bool fire) override;
    void RewindForLoop() override;
    void OnKilled() override;
    void PlayTimeline(float time, bool fire);

    std::vector<Part> parts;  // sorted by start, then order
    float lastStart = 0.0f;   // where the last added part starts (for Join)
    float timelineTime = 0.0f;
    int nextOrder = 0;
};

} // namespace fern::engine
