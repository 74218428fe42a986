#pragma once

namespace fern::engine {

/// The size of the screen in pixels as the game sees it: the window's drawable size, or the
/// headless screen's size (1280x720 until a display says otherwise). The display keeps it up
/// to date (at opening, on every resize and before every drawn frame); tests may set it.
class Screen {
public:
    static int width() { return w; }
    static int height() { return h; }
    /// width / height.
    static float aspect() { return static_cast<float>(w) / static_cast<float>(h); }
    /// Sizes below 1 are taken as 1 (a minimised window), so the aspect stays finite.
    static void SetSize(int width, int height) {
        w = width < 1 ? 1 : width;
        h = height < 1 ? 1 : height;
    }

private:
    static inline int w = 1280;
    static inline int h = 720;
};

} // namespace fern::engine
