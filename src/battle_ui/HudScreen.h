#pragma once
#include <string>

#include "app/events/EventListenerComponents.h"

namespace fern {

/// The HUD's frame: pause button and the level captions of builds with cheats.
class HudScreen : public IngameEventListenerComponent {
public:
    bool isShowingLevelStartInfos = false;
    std::string islandCaption;
    std::string levelCaption;
    std::string dropTableCaption;

    void ShowLevelStartInfos(const std::string& islandName, const std::string& levelName,
                             const std::string& dropTableName);
    void HideStartLevelInfos();
    void HandleEvent(IngameEvent& ingameEvent) override {}
};

} // namespace fern
