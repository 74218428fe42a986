#include "app/AssetCheck.h"

#include <ostream>

#include "app/GameAssets.h"
<<<<<<< HEAD
#include "config/TutorialAssetCheck.h"
=======
#include "services/localization/StringTableCheck.h"
>>>>>>> worldmap

namespace fern {

int RunAssetCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err) {
<<<<<<< HEAD
    GameAssets assets = GameAssets::Load(assetsRoot);
    auto problems = assets.problems;
    TutorialAssetCheck::Run(*assets.database, problems);
=======
    auto problems = GameAssets::Load(assetsRoot).problems;
    for (auto& problem : CheckStringTables(assetsRoot)) problems.push_back(std::move(problem));
>>>>>>> worldmap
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
