#pragma once

namespace fern::engine {

class GameObject;

/// The layout pass: sizes content size and aspect ratio fitters and lets layout groups place their children,
/// parents before children, over every active canvas. The event system runs it before hit
/// testing and the UI render pass before drawing.
class UiLayout {
public:
    /// Lays out every active canvas.
    static void UpdateAll();
    /// Lays out `root` and everything below it.
    static void Update(GameObject& root);
};

} // namespace fern::engine
