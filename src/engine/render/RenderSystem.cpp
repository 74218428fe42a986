/*
 * Draws a frame in a fixed order: clear, scene through the main camera, overlays, any due
 * screenshot, end of frame. Render decides whether a frame is due and DrawFrame does the work, so
 * a direct DrawFrame call draws even when headless. Overlays live in one list kept sorted on
 * insertion, which lets drawing walk it from start to end without sorting.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace fern::engine {

RenderSystem::RenderSystem(Renderer& renderer) : target(renderer) {}

RenderSystem::~RenderSystem() = default;

int RenderSystem::AddOverlay(Overlay overlay, int order) {
    int id = nextOverlayId++;
    OverlayEntry entry{id, order, std::make_shared<Overlay>(std::move(overlay))};
    // Keep the list sorted by order, equal orders in the order added.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    // upper_bound finds the first entry with a greater order: adding order 5 to orders 0, 5, 10
    // inserts just before the 10.
    overlays.insert(at, std::move(entry));
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [id](const OverlayEntry& e) { return e.id == id; }),
                   overlays.end());
}

void RenderSystem::RequestScreenshot(std::string path) { screenshotPath = std::move(path); }

void RenderSystem::Render() {
    Screen::SetSize(target.width(), target.height());
    Engine* engine = Engine::Current();
    if (engine && engine->headless() && screenshotPath.empty()) return;
    DrawFrame();
}

bool RenderSystem::DrawFrame() {
    Screen::SetSize(target.width(), target.height());
    frameStats.renderersConsidered = static_cast<int>(Renderable::active().size());
    frameStats.renderersDrawn = 0;
    frameStats.overlaysDrawn = 0;

    Camera* camera = Camera::main();
    target.BeginFrame(camera ? camera->backgroundColor : clearColor);
    // A camera whose size is zero or negative still supplies the background colour, but the scene
    // is skipped and renderersDrawn stays 0.
    if (camera && camera->orthographicSize > 0.0f) {
        Bounds visible = camera->visibleBounds();
        DrawContext context{target, camera->view(), visible.min().xy(), visible.max().xy()};
        drawList.Build(context);
        drawList.Draw(context);
        frameStats.renderersDrawn = static_cast<int>(drawList.items().size());
    }

    // A snapshot, so overlays may add or remove overlays while drawing.
    overlaySnapshot.clear();
    for (const OverlayEntry& e : overlays) overlaySnapshot.push_back(e);
    for (const OverlayEntry& e : overlaySnapshot) {
        try {
            (*e.draw)(target);
        } catch (const std::exception& error) {
            Log::Error(std::string("A screen overlay failed to draw: ") + error.what());
        } catch (...) {
            Log::Error("A screen overlay failed to draw");
        }
        // Reached after a caught exception too, so failed overlays are counted.
        ++frameStats.overlaysDrawn;
    }

    bool ok = true;
    // Tested after the overlays, so a request made by one of them is met in this same frame.
    if (!screenshotPath.empty()) {
        ok = target.SavePng(screenshotPath);
        lastScreenshotOk = ok;
        if (ok) Log::Info("Screenshot written to " + screenshotPath);
        // Cleared on failure too, so a bad path is tried once rather than on every frame.
        screenshotPath.clear();
    }
    target.EndFrame();
    ++frameStats.framesDrawn;
    return ok;
}

} // namespace fern::engine
