#pragma once
#include <functional>

namespace fern::engine {
class CanvasGroup;
class GameObject;
} // namespace fern::engine

namespace fern {

/// The little movements of the game's screens and widgets (pops, fades, slides), played on the
/// tweener. Where no tweener runs (a bare headless engine) they jump straight to their end, so
/// that what a screen shows never depends on whether it was animated.
struct UiMotion {
    /// Scales `object` from `fromScale` to 1 with a springy ease.
    static void Pop(engine::GameObject& object, float fromScale, float seconds, float delay = 0.f);
    /// Scales `object` to `toScale`; `onDone` runs at the end (also when not animated).
    static void ScaleTo(engine::GameObject& object, float toScale, float seconds, std::function<void()> onDone = {});
    /// Fades a canvas group from `from` to `to`.
    static void Fade(engine::CanvasGroup& group, float from, float to, float seconds);
    /// Moves `object`'s anchored position by `dy` canvas units.
    static void MoveY(engine::GameObject& object, float dy, float seconds);
    /// Moves `object`'s anchored x to `x` with an eased slide.
    static void MoveToX(engine::GameObject& object, float x, float seconds);
};

} // namespace fern
