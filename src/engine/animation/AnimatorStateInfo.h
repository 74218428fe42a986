#pragma once
#include <string_view>

namespace fern::engine {

/// What a layer of an animator is playing, as of its last step. The names point into the
/// animator's controller and stay valid as long as it does.
struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    /// Progress through the state's clip: 0 at the start, 1 after one pass. It keeps growing
    /// afterwards: for a looping clip the integer part counts the passes; a clip that does not
    /// loop holds its last frame from 1 on.
    float normalizedTime = 0.f;
    /// Seconds one pass takes at the state's speed (clip length / |speed|); infinite at speed 0.
    float length = 0.f;
    /// The state's speed times its speed parameter (the animator's own speed not included).
    float speed = 0.f;
    /// The value of the state's speed parameter, 1 without one.
    float speedMultiplier = 1.f;
    bool loop = false;

    /// True when the state is called `stateName`.
    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
    bool IsTag(std::string_view stateTag) const { return !tag.empty() && tag == stateTag; }
};

/// The transition a layer is blending through, as of its last step.
struct AnimatorTransitionInfo {
    std::string_view name;
    /// 0 when it began, 1 when it completes.
    float normalizedTime = 0.f;
    /// Its length in seconds of animator time.
    float duration = 0.f;

    /// True when the transition is named `transitionName` ("BreakAndAttack").
    bool IsName(std::string_view transitionName) const { return !name.empty() && name == transitionName; }
};

} // namespace fern::engine
