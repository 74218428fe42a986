/*
 * Assembles the window, SDL renderer, input system and render system into one screen, registers
 * the systems with the engine and takes everything down again. Open builds the parts in dependency
 * order, and the destructor also copes with a partly built Display. A screenshot request is stored
 * until the watcher arms it on its frame, or until FinishScreenshot draws it after the run.
 */
#include "engine/render/Display.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace fern::engine {

/// Arms the render system's screenshot on the requested frame. Registered before the render
/// system, so its Render hook runs first in that frame.
class Display::FrameWatcher : public EngineSystem {
public:
    explicit FrameWatcher(Display& d) : display(d) {}
    void Render() override {
        if (!display.screenshotPath || display.screenshotArmed) return;
        // Later frames pass too, so a request for frame 3 made during frame 5 is still served, at
        // the next Render hook. The armed flag keeps it to one shot.
        if (Time::frameCount() < display.screenshotFrame) return;
        display.render->RequestScreenshot(*display.screenshotPath);
        display.screenshotArmed = true;
    }
    Display& display;
};

std::unique_ptr<Display> Display::Open(Engine& engine, DisplayOptions options) {
    // Owned from the start, so a throw further down runs the destructor on whatever was already
    // made.
    std::unique_ptr<Display> d(new Display());
    d->engine = &engine;
    if (options.headless) {
        d->sdl = SdlRenderer::Headless(options.window.width, options.window.height, std::move(options.renderer));
    } else {
        d->win = Window::Create(options.window);
        try {
            d->sdl = SdlRenderer::ForWindow(d->win->native(), options.vsync, std::move(options.renderer));
        } catch (const GameError& e) {
            // Adds the opening words that errors from Window::Create already carry, so callers see
            // the same form for both failures.
            throw GameError(std::string("Could not open the game window: ") + e.what());
        }
        if (d->sdl->isSoftware()) Log::Warning("No accelerated renderer for the window: drawing in software");
    }
    // The size is taken from the renderer because a window, a full-screen one for instance, may
    // differ from the size asked for.
    Screen::SetSize(d->sdl->width(), d->sdl->height());
    d->input = std::make_unique<InputSystem>(!options.headless);
    if (d->win) {
        Window* w = d->win.get();
        d->input->onToggleFullscreen = [w] { w->ToggleFullscreen(); };
    }
    d->render = std::make_unique<RenderSystem>(*d->sdl);
    d->watcher = std::make_unique<FrameWatcher>(*d);
    // Drops input state left over from earlier use, so the first frame starts with nothing held or
    // queued.
    Input::Reset();
    engine.AddSystem(*d->input);
    engine.AddSystem(*d->watcher);
    engine.AddSystem(*d->render);
    return d;
}

Display::~Display() {
    // Also reached when Open failed half-way: only what was made is taken down.
    if (engine && Engine::Current() == engine) {
        // The systems leave the engine before they are destroyed, so it is not left pointing at
        // freed objects. This is done only while the stored engine is still the current one.
        if (render) engine->RemoveSystem(*render);
        if (watcher) engine->RemoveSystem(*watcher);
        if (input) engine->RemoveSystem(*input);
    }
    // Users go before what they use: the render system draws through the renderer, which was made
    // for the window.
    render.reset();
    sdl.reset();
    win.reset();
}

Renderer& Display::renderer() { return *sdl; }

void Display::ResizeHeadless(int width, int height) {
    if (win) return;
    sdl->Resize(width, height);
    Screen::SetSize(width, height);
}

void Display::RequestScreenshotAtFrame(int frame, std::string path) {
    screenshotPath = std::move(path);
    screenshotFrame = frame;
    // Lets a new request be armed even if an earlier one already was.
    screenshotArmed = false;
}

bool Display::FinishScreenshot() {
    if (!screenshotPath) return true;
    bool ok;
    if (screenshotArmed) {
        // The render system drew and wrote it in the frame that armed it.
        ok = render->lastScreenshotSucceeded();
    } else {
        render->RequestScreenshot(*screenshotPath);
        ok = render->DrawFrame();
    }
    // Forgetting the request makes a second call return true without writing again.
    screenshotPath.reset();
    screenshotArmed = false;
    return ok;
}

} // namespace fern::engine
