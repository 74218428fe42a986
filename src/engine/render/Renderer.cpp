/*
 * Hands out renderer ids and builds rectangle outlines from four FillRect strips.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace fern::engine {

namespace {
std::uint64_t nextRendererId = 1;
} // namespace

Renderer::Renderer() : rendererId(nextRendererId++) {}

void Renderer::DrawRectOutline(const ScreenRect& rect, Color color, float thickness) {
    if (rect.IsEmpty() || thickness <= 0.0f) return;
    // Capped at half of each side so opposite strips never overlap: a 10 by 4 rect with thickness
    // 5 gets t = 2.
    float t = std::min({thickness, rect.w * 0.5f, rect.h * 0.5f});
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.bottom() - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.right() - t, rect.y + t, t, rect.h - 2 * t}, color);
}

} // namespace fern::engine
