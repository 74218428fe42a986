#include "battle_ui/HudScreen.h"

namespace fern {

void HudScreen::ShowLevelStartInfos(const std::string& islandName, const std::string& levelName,
                                    const std::string& dropTableName) {
    isShowingLevelStartInfos = true;
    islandCaption = islandName;
    levelCaption = levelName;
    dropTableCaption = dropTableName;
}

void HudScreen::HideStartLevelInfos() { isShowingLevelStartInfos = false; }

} // namespace fern
