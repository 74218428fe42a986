#pragma once
#include "app/events/EventListenerComponents.h"
#include "engine/assets/ComponentFields.h"

namespace fern::engine {
class Camera;
}

namespace fern {

class HeroController;

/// The ingame camera: what the battle sees of the field.
class CameraController : public IngameEventListenerComponent {
public:
    /// Found at creation.
    engine::Camera* cameraComponent = nullptr;
    /// The followed unit (given by the level driver).
    HeroController* hero = nullptr;
    /// Remaining gap between the camera and its goal.
    float easingOffsetX = 0.f;

    FERN_COMPONENT(CameraController, IngameEventListenerComponent)

    void Awake() override;
    void HandleEvent(IngameEvent& ingameEvent) override {}

    /// Half the visible width (orthographic size x aspect).
    float ExtentX() const;
    float Left() const;
    float Right() const;
    float X() const;
};

} // namespace fern
