#pragma once
#include <vector>

#include "app/events/EventListenerComponents.h"
#include "engine/assets/Asset.h"
#include "save/CheatsSaveData.h"

namespace fern {

class ShotConfig;

/// The row of shot buttons.
class ShotsPanel : public IngameEventListenerComponent {
public:
    struct Model {
        CheatsSaveData cheats;
        std::vector<engine::Ref<ShotConfig>> shots;
    };

    Model model;

    void UpdateModel(const CheatsSaveData& cheats, const std::vector<engine::Ref<ShotConfig>>& shots);
    void HandleEvent(IngameEvent& ingameEvent) override {}
};

} // namespace fern
