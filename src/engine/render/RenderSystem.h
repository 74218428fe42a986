#pragma once
// Step 7 of the frame: draws the loaded scenes' renderers through the main camera, then the
// overlays (the UI) on top.
//
// Usage:
//     RenderSystem& rs = display.renderSystem();
//     int id = rs.AddOverlay([&](Renderer& r) { canvas.Draw(r); }, /*order*/ 10);
//     ...
//     rs.RemoveOverlay(id);
//
// Scene drawing order: sorting layer (SortingLayers), then order in layer, with sorting
// groups sorting their members together at the group's place; equal keys put the higher
// world y behind (lower objects in front), then the older renderer behind. Renderers outside
// the camera's view are skipped. With no camera only the overlays are drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"

namespace fern::engine {

class Renderer;

/// Counts of the last drawn frame, for benchmarks and tests.
struct RenderStats {
    int renderersConsidered = 0;
    int renderersDrawn = 0;
    int overlaysDrawn = 0;
    int framesDrawn = 0;
};

/// Draws the scene and the overlays once per frame (windowed) or when a screenshot is due
/// (headless).
class RenderSystem : public EngineSystem {
public:
    /// A drawing step on top of the scene, e.g. one UI canvas.
    using Overlay = std::function<void(Renderer&)>;

    /// `renderer` is not owned and must outlive the system.
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Adds an overlay drawn after the scene every frame. Overlays draw by `order` (lower
    /// first, so higher ones are on top), equal orders in the order added. Returns an id for
    /// RemoveOverlay. Adding or removing from inside an overlay takes effect next frame.
    int AddOverlay(Overlay overlay, int order = 0);
    /// Removes an overlay; an unknown id does nothing.
    void RemoveOverlay(int id);

    /// The colour the frame is cleared to where no camera draws (a camera's own background
    /// colour is used when there is one).
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// Writes the next drawn frame to `path` as a PNG (headless: the next Render step draws
    /// because of it). Replaces an earlier request not yet carried out.
    void RequestScreenshot(std::string path);
    bool isScreenshotPending() const { return !screenshotPath.empty(); }
    /// The result of the last screenshot written (false also when none was taken).
    bool lastScreenshotSucceeded() const { return lastScreenshotOk; }

    /// Draws one frame now (scene, overlays) and carries out a pending screenshot; returns
    /// false when a screenshot was due and could not be written.
    bool DrawFrame();

    /// Step 7: windowed, draws every frame; headless, only when a screenshot is pending.
    void Render() override;

    Renderer& renderer() const { return target; }
    const RenderStats& stats() const { return frameStats; }

private:
    struct OverlayEntry {
        int id;
        int order;
        std::shared_ptr<Overlay> draw;  // shared: a snapshot keeps a removed one alive
    };

    Renderer& target;
    std::vector<OverlayEntry> overlays;
    std::vector<OverlayEntry> overlaySnapshot;
    int nextOverlayId = 1;
    DrawList drawList;
    std::string screenshotPath;
    bool lastScreenshotOk = false;
    RenderStats frameStats;
};

} // namespace fern::engine
