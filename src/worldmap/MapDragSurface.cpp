#include "worldmap/MapDragSurface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "worldmap/WorldMapCameraController.h"

namespace fern {

float MapDragSurface::ScreenToCanvas() const {
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    return scale > 0.f ? 1.f / scale : 1.f;
}

void MapDragSurface::OnBeginDrag(engine::PointerEventData&) { isDragging = true; }

void MapDragSurface::OnDrag(engine::PointerEventData& data) {
    // Screen x grows to the right like the map's; the camera moves against the finger.
    lastDragDelta.x += -data.delta.x * ScreenToCanvas();
}

void MapDragSurface::OnEndDrag(engine::PointerEventData&) { isDragging = false; }

void MapDragSurface::OnScroll(engine::PointerEventData& data) {
    if (!worldMapCamera || worldMapCamera->isPanAnimating) return;
    worldMapCamera->velocity += (data.scrollDelta.x - data.scrollDelta.y) * WorldMapCameraController::kWheelStep;
}

void MapDragSurface::Update() {
    if (!worldMapCamera) return;
    if (worldMapCamera->isPanAnimating) {
        worldMapCamera->velocity = 0.f;
        isDragging = false;
        lastDragDelta = {};
    }
    if (isDragging) {
        worldMapCamera->velocity = lastDragDelta.x;
        lastDragDelta = {};
    }
    worldMapCamera->isPlayerSwiping = isDragging;
}

} // namespace fern
