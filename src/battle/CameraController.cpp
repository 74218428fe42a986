#include "battle/CameraController.h"

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace fern {

FERN_COMPONENT_IMPL(CameraController)

void CameraController::Awake() {
    if (!cameraComponent) cameraComponent = GetComponent<engine::Camera>();
}

float CameraController::ExtentX() const { return cameraComponent ? cameraComponent->extentX() : 0.f; }
float CameraController::X() const { return transform().position().x; }
float CameraController::Left() const { return X() - ExtentX(); }
float CameraController::Right() const { return X() + ExtentX(); }

} // namespace fern
