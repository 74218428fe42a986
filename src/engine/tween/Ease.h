#pragma once
#include "engine/assets/Fields.h"

namespace fern::engine {

/// Easing curves for tweens, by the names designers know (In: slow start, Out: slow end,
/// InOut: both). Back overshoots, Elastic springs and Bounce bounces at the end they name.
/// Written by name or number in asset files.
FERN_ENUM(Ease,
          Linear,
          InQuad, OutQuad, InOutQuad,
          InCubic, OutCubic, InOutCubic,
          InQuart, OutQuart, InOutQuart,
          InQuint, OutQuint, InOutQuint,
          InSine, OutSine, InOutSine,
          InExpo, OutExpo, InOutExpo,
          InCirc, OutCirc, InOutCirc,
          InBack, OutBack, InOutBack,
          InElastic, OutElastic, InOutElastic,
          InBounce, OutBounce, InOutBounce)

/// Evaluates easing curves.
class Easing {
public:
    /// The eased fraction for `t` in 0..1. The ends are exact (0 gives 0, 1 gives 1) for every
    /// curve, so a tween always lands on its target; in between Back and Elastic leave 0..1.
    /// `t` outside 0..1 is clamped.
    static float Evaluate(Ease ease, float t);
};

} // namespace fern::engine
