#include "battle_ui/LevelBadge.h"

#include <cctype>

#include "config/IslandConfig.h"
#include "config/LevelConfig.h"
#include "config/RootConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/localization/LocalizedText.h"

namespace fern {

std::string LevelBadge::LevelNumber(const RootConfig& root) {
    if (!root.world || !root.level) return {};
    std::optional<LevelId> id = root.world->FindLevelIdForLevel(root.level.get());
    return id ? id->AsIdString() : std::string();
}

std::string LevelBadge::IslandNameEntry(const IslandConfig& island) {
    std::string entry;
    for (char c : island.name) entry += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return entry + ".name";
}

void LevelBadge::UpdateModel(const RootConfig* root) {
    std::string number = root ? LevelNumber(*root) : std::string();
    gameObject().SetActive(!number.empty());
    if (number.empty()) return;
    if (view.levelName) LocalizedText::Attach(*view.levelName, "islands", "level.title").SetArguments({number});
    if (view.islandName) {
        if (root->island)
            LocalizedText::Attach(*view.islandName, "islands", IslandNameEntry(*root->island));
        else
            view.islandName->text.clear();
    }
}

} // namespace fern
