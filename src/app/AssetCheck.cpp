#include "app/AssetCheck.h"

#include <ostream>

#include "app/GameAssets.h"
#include "config/TutorialAssetCheck.h"
#include "services/localization/StringTableCheck.h"
#include "worldmap/tutorial/MetagameTutorialAssetCheck.h"

namespace fern {

int RunAssetCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err) {
    GameAssets assets = GameAssets::Load(assetsRoot);
    auto problems = assets.problems;
    for (auto& problem : CheckStringTables(assetsRoot)) problems.push_back(std::move(problem));
    TutorialAssetCheck::Run(*assets.database, problems);
    MetagameTutorialAssetCheck::Run(*assets.database, problems);
    for (const auto& problem : problems) err << problem << "\n";
    if (!problems.empty()) {
        err << "fernmoor: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << " in the config assets\n";
        return 1;
    }
    out << "fernmoor: config assets are fine\n";
    return 0;
}

} // namespace fern
