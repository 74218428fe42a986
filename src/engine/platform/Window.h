#pragma once
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace fern::engine {

/// What the game window looks like when it opens.
struct WindowOptions {
    std::string title = "Fernmoor";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
};

/// The game's desktop window (SDL2). Opening it starts SDL's video subsystem; closing the last
/// window stops it again.
class Window {
public:
    /// Opens the window. Throws GameError with a message naming the cause ("Could not open the
    /// game window: ...") when there is no display or SDL cannot create it.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the window's drawing area in pixels.
    int width() const;
    int height() const;

    /// Full screen at the desktop's resolution, or back to the window it was.
    void SetFullscreen(bool value);
    bool isFullscreen() const { return fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    void SetTitle(std::string_view title);

    SDL_Window* native() const { return window; }
    /// SDL's id of the window (its events carry it).
    unsigned id() const;

private:
    explicit Window(SDL_Window* w, bool full) : window(w), fullscreen(full) {}

    SDL_Window* window;
    bool fullscreen;
};

} // namespace fern::engine
