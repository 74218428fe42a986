#pragma once
#include "engine/core/Component.h"

namespace fern::engine {
class Image;
}

namespace fern {

/// A glowing frame the tutorial lays around a part of the HUD (the apple tree, the star timer).
/// While shown it pulses on real time, so it keeps glowing while the game is paused.
class BlendeController : public engine::Component {
public:
    struct View {
        engine::Image* frame = nullptr;
    };
    struct Model {
        bool isShown = false;
    };

    View view;
    Model model;

    void UpdateModel(const Model& newModel);
    bool IsShown() const { return model.isShown; }

    void Update() override;

private:
    float phase = 0.f;
};

} // namespace fern
