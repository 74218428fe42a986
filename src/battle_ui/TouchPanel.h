#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace fern {

class CameraController;

/// The touch surface behind the HUD's buttons that steers the hero: while a finger (or the
/// mouse) is down on the battlefield, the hero runs towards the newest touch. The keyboard's
/// steering is read by the hero itself.
class TouchPanel : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    struct Touch {
        int touchId = 0;
        /// Screen pixels, y down.
        engine::Vector2 touchScreenPosition;
    };

    bool hasTouch = false;
    /// The newest touch in world space (with the camera's easing offset on x).
    engine::Vector2 touchWorldPosition;
    /// For the camera's easing offset; may be absent.
    CameraController* cameraController = nullptr;

    const std::vector<Touch>& Touches() const { return touches; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<Touch> touches;
};

} // namespace fern
