#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"

namespace fern {

class ButtonController;
class StarterPackConfig;

/// The map's button for a one-off pack offer (starter or legendary): tapping it asks for the
/// pack's window. Objects: "Starter Pack Button", "Legendary Pack Button".
class StarterPackPanel : public engine::Component {
public:
    struct View {
        ButtonController* buttonController = nullptr;
    };
    struct Model {
        engine::Ref<StarterPackConfig> starterPackConfig;
    };
    View view;
    Model model;

    void UpdateModel(const engine::Ref<StarterPackConfig>& config);
    void RefreshModel() { UpdateModel(model.starterPackConfig); }
};

} // namespace fern
