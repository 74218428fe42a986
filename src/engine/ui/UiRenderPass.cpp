/*
 * Draws the UI over the scene through an overlay that the constructor adds to the RenderSystem and
 * the destructor removes, since its callback holds this object's address. Draw brings the layout
 * up to date before it reads any rectangle, then hands each sorted canvas to DrawLayer. DrawLayer
 * refills the shared node list for that canvas and paints each visible node through a UiPainter.
 */
#include "engine/ui/UiRenderPass.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPainter.h"

namespace fern::engine {

UiRenderPass::UiRenderPass(RenderSystem& renderSystem, int order)
    : system(renderSystem), overlayId(renderSystem.AddOverlay([this](Renderer& r) { Draw(r); }, order)) {}

UiRenderPass::~UiRenderPass() { system.RemoveOverlay(overlayId); }

void UiRenderPass::Draw(Renderer& renderer) {
    UiLayout::UpdateAll();
    for (Canvas* layer : Canvas::SortedLayers()) DrawLayer(renderer, *layer);
}

void UiRenderPass::DrawLayer(Renderer& renderer, Canvas& layer) {
    nodes.clear();
    CanvasWalker::Collect(layer, nodes);
    float s = layer.scaleFactor();
    // Canvas units (y up from the bottom) to screen pixels (y down from the top).
    Affine2 canvasToScreen{s, 0.0f, 0.0f, -s, 0.0f, static_cast<float>(Screen::height())};
    std::vector<Graphic*> graphics;
    for (const UiNode& node : nodes) {
        if (node.group.alpha <= 0.0f) continue;
        graphics.clear();
        node.object->GetComponents(graphics);
        if (graphics.empty()) continue;
        UiPainter painter(renderer, canvasToScreen * node.toCanvas, node.group.alpha);
        if (node.clipped) {
            // An empty clip leaves the loop before PushClip, so pushes and pops stay paired.
            if (node.clip.w <= 0.0f || node.clip.h <= 0.0f) continue;
            UiRect c = node.clip;
            // The clip's upper edge becomes the pixel origin: with height 1080, s = 2 and a clip
            // from y 100 to 150, the rectangle starts at 1080 - 300 = 780 and is 100 high.
            renderer.PushClip({c.x * s, static_cast<float>(Screen::height()) - c.yMax() * s, c.w * s, c.h * s});
        }
        for (Graphic* g : graphics) {
            if (!g->IsActiveAndEnabled()) continue;
            // Caught per graphic, so the remaining graphics are still drawn and PopClip is still
            // reached.
            try {
                g->Draw(painter, node.localRect);
            } catch (const std::exception& e) {
                Log::Error("Drawing the UI object '" + node.object->name + "' failed: " + e.what());
            }
        }
        if (node.clipped) renderer.PopClip();
    }
}

} // namespace fern::engine
