#pragma once
// Builds the upgrade window (tabs, stat panels, card grids, details dialog) into the world map's
// window layer and plugs it into the windows manager.
#include "engine/assets/Asset.h"

namespace fern::engine {
class TemplateLibrary;
}

namespace fern {

class RootConfig;
class UpgradeWindow;
class WorldMapController;

UpgradeWindow& BuildUpgradeWindow(WorldMapController& map, const engine::Ref<RootConfig>& root, engine::TemplateLibrary* templates);

} // namespace fern
