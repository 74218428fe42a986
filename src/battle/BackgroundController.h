#pragma once
// The island's scenery behind the battle. When the level driver hands it the camera it shows
// the foreground made for the screen's shape (wide or narrow, checked again every frame, so a
// resized window adapts), starts every parallax layer below it on that camera and gives the
// camera to the fills that carry the sky up and the earth down to the view's edges (narrow
// screens see more height than the pictures have).
#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

class CameraController;

class BackgroundController : public engine::Component {
public:
    struct Model {
        CameraController* cameraController = nullptr;
    };

    /// The foreground shown on wide screens (aspect above 1.65) and the one for narrower
    /// screens, which show more ground below the battle. Either may be missing.
    engine::GameObject* widescreenForeground = nullptr;
    engine::GameObject* narrowscreenForeground = nullptr;
    Model model;

    FERN_COMPONENT(BackgroundController, engine::Component, widescreenForeground, narrowscreenForeground)

    /// Stores the model; with a camera, picks the foreground and starts the parallax layers.
    void UpdateModel(const Model& newModel);
    void Update() override;

private:
    void ApplyScreenShape();
};

} // namespace fern
