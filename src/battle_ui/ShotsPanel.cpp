#include "battle_ui/ShotsPanel.h"

#include "config/ShotConfig.h"

namespace fern {

void ShotsPanel::UpdateModel(const CheatsSaveData& cheats, const std::vector<engine::Ref<ShotConfig>>& shots) {
    model.cheats = cheats;
    model.shots = shots;
}

} // namespace fern
