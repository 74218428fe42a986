#pragma once
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern {

class CameraController;

/// The island's background scenery; it follows the camera it is given.
class BackgroundController : public engine::Component {
public:
    struct Model {
        CameraController* cameraController = nullptr;
    };

    Model model;

    FERN_COMPONENT(BackgroundController, engine::Component)

    void UpdateModel(const Model& newModel) { model = newModel; }
};

} // namespace fern
