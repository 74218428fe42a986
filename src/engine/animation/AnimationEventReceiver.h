#pragma once
#include <string>

namespace fern::engine {

/// Implemented by components that take the events raised by the clips of an Animator on their
/// object. Called inside the animator's step for every event whose time the playback passes,
/// in time order; only components that are active and enabled receive it.
class AnimationEventReceiver {
public:
    /// `function` and `parameter` are the event's "function" and "intParameter" as authored.
    virtual void OnAnimationEvent(const std::string& function, int parameter) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

} // namespace fern::engine
