#pragma once
#include "app/events/EventListenerComponents.h"

namespace fern {

/// Nudges an idle player on early levels (arrows on the shot, spell and buy buttons).
class HintsController : public IngameEventListenerComponent {
public:
    struct Model {
        bool hintsEnabled = false;
        int currentLevelNumber = 0;
    };

    Model model;

    void UpdateModel(const Model& newModel) { model = newModel; }
    void Init(int currentLevelNumber) { UpdateModel({true, currentLevelNumber}); }
    void EnableHints(bool enabled) {
        model.hintsEnabled = enabled;
        UpdateModel(model);
    }
    void HandleEvent(IngameEvent& ingameEvent) override;
};

} // namespace fern
