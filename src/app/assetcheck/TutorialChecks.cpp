// The tutorials' part of --check-assets: every step of the battle's and the map's tutorials
// points at a widget and waits for a trigger its level or the map has (named with its tutorial
// or topic and its step).
#include <string>
#include <vector>

#include "app/GameAssets.h"
#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "config/TutorialAssetCheck.h"
#include "worldmap/tutorial/MetagameTutorialAssetCheck.h"

namespace fern {

void CheckTutorials(AssetCheckContext& context) {
    if (!context.assets.database) return;
    std::vector<std::string> problems;
    TutorialAssetCheck::Run(*context.assets.database, problems);
    MetagameTutorialAssetCheck::Run(*context.assets.database, problems);
    for (const std::string& problem : problems) context.Report(problem);
}

} // namespace fern
