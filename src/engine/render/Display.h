#pragma once
// Opening the game's screen: a window with its hardware renderer, or the headless software
// screen, with the input (step 1) and render (step 7) systems registered with the engine.
//
// Usage (main):
//     DisplayOptions options;
//     options.headless = args.headless;
//     std::unique_ptr<Display> display;
//     try {
//         display = Display::Open(engine, options);
//     } catch (const GameError& e) {
//         std::cerr << e.what() << "\n";
//         return 1;                                   // no window: clear error, exit code 1
//     }
//     if (args.screenshot) display->RequestScreenshotAtFrame(frames, *args.screenshot);
//     engine.RunHeadless(frames);
//     if (!display->FinishScreenshot()) return 1;     // the run quit early or the write failed
//
// Open it before other systems whose Input hook reads Input (the UI event system), because
// systems run in the order they were added. Windowed, F11 toggles full screen (replace
// inputSystem().onToggleFullscreen to change that) and closing the window quits the engine
// (inputSystem().onQuit).
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/SdlRenderer.h"

namespace fern::engine {

class Engine;
class InputSystem;
class RenderSystem;

struct DisplayOptions {
    /// No window: the software renderer on a memory surface of width x height.
    bool headless = true;
    WindowOptions window;
    /// Wait for the display's refresh when showing a frame (windowed).
    bool vsync = true;
    SdlRendererOptions renderer;
};

/// The open screen: window (if any), renderer, input and render systems. Closing it (its
/// destructor) removes the systems from the engine and closes the window.
class Display {
public:
    /// Throws GameError ("Could not open the game window: ...") when the window or its
    /// renderer cannot be made.
    static std::unique_ptr<Display> Open(Engine& engine, DisplayOptions options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    Renderer& renderer();
    SdlRenderer& sdlRenderer() { return *sdl; }
    RenderSystem& renderSystem() { return *render; }
    InputSystem& inputSystem() { return *input; }
    /// Null headless.
    Window* window() { return win.get(); }
    bool headless() const { return !win; }

    /// Headless: a new screen size (windowed, the window's size rules).
    void ResizeHeadless(int width, int height);

    /// Writes the frame drawn at frame `frame` (Time::frameCount()) to `path`.
    void RequestScreenshotAtFrame(int frame, std::string path);
    /// After the run: if the requested frame was never reached (the run ended early), draws
    /// the scene as it is now and writes it. False when a requested screenshot could not be
    /// written; true when none was requested.
    bool FinishScreenshot();

private:
    class FrameWatcher;
    Display() = default;

    Engine* engine = nullptr;
    std::unique_ptr<Window> win;
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<InputSystem> input;
    std::unique_ptr<FrameWatcher> watcher;
    std::optional<std::string> screenshotPath;
    int screenshotFrame = 0;
    bool screenshotArmed = false;
};

} // namespace fern::engine
