/*
 * Keeps the fingers that are down in press order and turns the newest one into a world position.
 */
#include "battle_ui/TouchPanel.h"

#include <algorithm>

#include "battle/CameraController.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace fern {

void TouchPanel::OnPointerDown(engine::PointerEventData& data) {
    touches.push_back({data.pointerId, data.position});
    Refresh();
}

void TouchPanel::OnDrag(engine::PointerEventData& data) {
    for (Touch& touch : touches)
        if (touch.touchId == data.pointerId) touch.touchScreenPosition = data.position;
    Refresh();
}

void TouchPanel::OnPointerUp(engine::PointerEventData& data) {
    // Lifting the newest finger hands the steering back to the one pressed before it, if still
    // down.
    std::erase_if(touches, [&](const Touch& touch) { return touch.touchId == data.pointerId; });
    Refresh();
}

// A still finger sends no drag, but its world position changes as the camera moves.
void TouchPanel::Update() { Refresh(); }

void TouchPanel::OnDisable() {
    // A finger held while the panel goes away must not keep the hero running.
    touches.clear();
    Refresh();
}

void TouchPanel::Refresh() {
    hasTouch = !touches.empty();
    // touchWorldPosition keeps its last value when there is no touch, so check hasTouch first.
    if (!hasTouch) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector2 screen = touches.back().touchScreenPosition;
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    touchWorldPosition = {world.x + (cameraController ? cameraController->easingOffsetX : 0.f), world.y};
}

} // namespace fern
