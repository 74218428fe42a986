#include "app/SaveFailureNotice.h"

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "save/PlayerSaveData.h"

namespace fern {

SaveFailureNotice::SaveFailureNotice(engine::RenderSystem& render, const PlayerSaveData& save)
    : render(render), save(save), overlayId(render.AddOverlay([this](engine::Renderer& r) { Draw(r); }, kOverlayOrder)) {}

SaveFailureNotice::~SaveFailureNotice() { render.RemoveOverlay(overlayId); }

void SaveFailureNotice::Draw(engine::Renderer& renderer) const {
    const std::string notice = save.GetSaveStatus().PlayerNotice();
    if (notice.empty()) return;
    const float width = static_cast<float>(renderer.width());
    const float margin = 16.0f;
    engine::TextStyle style;
    style.size = std::clamp(width / 64.0f, 14.0f, 22.0f);
    style.weight = engine::FontWeight::Medium;
    style.wrap = true;
    const float textHeight = renderer.MeasureText(notice, style, width - 2 * margin).y;
    renderer.FillRect({0.0f, 0.0f, width, textHeight + 2 * margin}, {0.55f, 0.08f, 0.05f, 0.92f});
    renderer.DrawText(notice, style, {margin, margin, width - 2 * margin, textHeight});
}

} // namespace fern
