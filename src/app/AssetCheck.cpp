#include "app/AssetCheck.h"

#include <ostream>

#include "app/GameAssets.h"
#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/TemplateLibrary.h"

namespace fern {

std::vector<std::string> CheckAssets(const std::filesystem::path& assetsRoot) {
    GameAssets assets = GameAssets::Load(assetsRoot);
    AssetCheckContext context(assets, assetsRoot);
    for (const std::string& problem : assets.problems) context.Report(problem);
    // Checks on top of loading need the configs: a folder that did not load is reported as it is.
    if (assets.database && assets.database->Count() > 0)
        for (const AssetCheck& check : AssetChecks::All()) check.run(context);
    // Problems of the files the checks loaded on the way (templates, animators they name).
    for (const auto& problem : context.Templates().Problems()) context.Report(problem.ToString());
    for (const auto& problem : engine::AnimatorControllerLibrary::Shared().Problems()) context.Report(problem.ToString());
    return context.Problems();
}

int RunAssetCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems = CheckAssets(assetsRoot);
    for (const auto& problem : problems) err << problem << "\n";
    if (!problems.empty()) {
        err << "fernmoor: " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
            << " in the assets\n";
        return 1;
    }
    out << "fernmoor: the assets are fine (configs, templates, animators, sprites, sounds, string tables, mixer, "
           "fonts)\n";
    return 0;
}

} // namespace fern
