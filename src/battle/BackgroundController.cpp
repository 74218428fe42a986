#include "battle/BackgroundController.h"

#include "battle/CameraController.h"
#include "battle/Parallax.h"
#include "battle/ViewEdgeFill.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"

namespace fern {

FERN_COMPONENT_IMPL(BackgroundController)

void BackgroundController::UpdateModel(const Model& newModel) {
    model = newModel;
    if (!model.cameraController) return;
    ApplyScreenShape();
    // Inactive layers too: the foreground that is switched off now may be shown after a resize.
    for (Parallax* layer : gameObject().GetComponentsInChildren<Parallax>(true))
        layer->Init(model.cameraController->transform());
    for (ViewEdgeFill* fill : gameObject().GetComponentsInChildren<ViewEdgeFill>(true))
        fill->camera = model.cameraController->cameraComponent;
}

void BackgroundController::Update() {
    if (model.cameraController) ApplyScreenShape();
}

void BackgroundController::ApplyScreenShape() {
    bool isWide = model.cameraController->IsWideScreen();
    // SetActive is called only on a mismatch, since this check runs every frame.
    if (widescreenForeground && widescreenForeground->activeSelf() != isWide) widescreenForeground->SetActive(isWide);
    if (narrowscreenForeground && narrowscreenForeground->activeSelf() == isWide)
        narrowscreenForeground->SetActive(!isWide);
}

} // namespace fern
