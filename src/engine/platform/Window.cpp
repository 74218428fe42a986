/*
 * Ties the lifetime of an SDL window to one use of SDL's video subsystem, which SDL counts. Create
 * starts the subsystem before making the window, so a failed creation has to give it back, and the
 * destructor releases both in reverse order. Failing to open throws, while a failed full-screen
 * switch is only logged.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern::engine {

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // Checked before SDL is started, so this throw has nothing to undo.
    if (options.width < 1 || options.height < 1)
        throw GameError("Could not open the game window: the size " + std::to_string(options.width) + "x" +
                        std::to_string(options.height) + " is too small");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw GameError(std::string("Could not open the game window: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!w) {
        // The message is copied first because shutting down the subsystem may change SDL's stored
        // error.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw GameError("Could not open the game window: " + reason);
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(w, options.fullscreen));
}

Window::~Window() {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return h;
}

void Window::SetFullscreen(bool value) {
    if (value == fullscreen) return;
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Could not switch full screen: ") + SDL_GetError());
        return;
    }
    // Reached only after SDL succeeded, so a failed switch can be tried again.
    fullscreen = value;
}

// A string_view may lack the terminating null that SDL needs, hence the temporary string.
void Window::SetTitle(std::string_view title) { SDL_SetWindowTitle(window, std::string(title).c_str()); }

unsigned Window::id() const { return SDL_GetWindowID(window); }

} // namespace fern::engine
