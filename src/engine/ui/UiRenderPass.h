#pragma once
#include <vector>

#include "engine/ui/CanvasWalker.h"

namespace fern::engine {

class Renderer;
class RenderSystem;

/// Draws every canvas over the scene: registered as an overlay of the RenderSystem (step 7),
/// it runs the layout pass, then draws the canvas layers bottom first, each object's graphics
/// in component order, with CanvasGroup alpha multiplied in and RectMask2D clips applied.
/// Geometry comes from Screen's size (kept by the display).
///
/// Usage:
///     UiRenderPass ui(display.renderSystem());   // removes its overlay when destroyed
class UiRenderPass {
public:
    /// Overlay order on the RenderSystem (UI above other overlays with lower orders).
    static constexpr int kDefaultOrder = 100;

    explicit UiRenderPass(RenderSystem& renderSystem, int order = kDefaultOrder);
    ~UiRenderPass();
    UiRenderPass(const UiRenderPass&) = delete;
    UiRenderPass& operator=(const UiRenderPass&) = delete;

    /// Lays out and draws every active canvas now (what the overlay does every frame).
    void Draw(Renderer& renderer);

private:
    void DrawLayer(Renderer& renderer, Canvas& layer);

    RenderSystem& system;
    int overlayId;
    std::vector<UiNode> nodes;
};

} // namespace fern::engine
