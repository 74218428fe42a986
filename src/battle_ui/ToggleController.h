#pragma once
#include <functional>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern::engine {
class Toggle;
}

namespace fern {

class SfxConfig;

/// The game's on/off switch: shows a stored setting and reports the player's changes.
class ToggleController : public engine::Component {
public:
    struct View {
        engine::Toggle* toggle = nullptr;
    };
    struct Model {
        bool isEnabled = false;
        std::function<void(bool)> onChange;
    };

    View view;
    Model model;
    /// Played on every change by the player; none plays nothing.
    engine::Ref<SfxConfig> clickSound;

    void Init(bool isEnabled, std::function<void(bool)> onChange);
    /// Stores the model and shows isEnabled (without reporting it as a change).
    void UpdateModel(Model newModel);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool listen);
    void Changed(bool value);

    bool isListening = false;
};

} // namespace fern
