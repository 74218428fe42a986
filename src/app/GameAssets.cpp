#include "app/GameAssets.h"

#include <algorithm>

#include "common/build/BuildService.h"
#include "config/RootConfig.h"
#include "engine/animation/AnimatorControllerLibrary.h"

namespace fern {

GameAssets GameAssets::Load(const std::filesystem::path& assetsRoot) {
    GameAssets result;
    result.strings = std::make_unique<StringTables>(StringTables::Load(assetsRoot / "loc"));
    result.database = std::make_unique<engine::AssetDatabase>();
    result.database->LoadDirectory(assetsRoot / "config", "assets/config");
    for (const auto& problem : result.database->Problems()) result.problems.push_back(problem.ToString());

    engine::TemplateLibrary::Settings settings;
    settings.root = assetsRoot / "templates";
    settings.database = result.database.get();
    result.templates = std::make_unique<engine::TemplateLibrary>(settings);
    if (std::filesystem::exists(settings.root)) result.templates->LoadAll();
    for (const auto& problem : result.templates->Problems()) result.problems.push_back(problem.ToString());
    auto& animators = engine::AnimatorControllerLibrary::Shared();
    if (std::filesystem::exists(assetsRoot / "animators")) animators.LoadAll();
    for (const auto& problem : animators.Problems()) {
        // Animator files named by templates were reported with their template already.
        std::string text = problem.ToString();
        if (std::find(result.problems.begin(), result.problems.end(), text) == result.problems.end())
            result.problems.push_back(text);
    }

    // The game needs exactly one of each of these to start.
    auto requireOne = [&](std::size_t count, const char* typeName) {
        if (count == 0)
            result.problems.push_back(std::string("assets/config: no ") + typeName + " asset");
        else if (count > 1)
            result.problems.push_back(std::string("assets/config: more than one ") + typeName + " asset");
    };
    auto buildServices = result.database->All<BuildService>();
    requireOne(buildServices.size(), "BuildService");
    // What the build pipeline does for a shipped build: this build's variant picks its
    // configuration, and the compile date stands in for an unset build date.
    for (const auto& service : buildServices) service->ApplyBuildVariant(FERN_BUILD_VARIANT, __DATE__);
    auto roots = result.database->All<RootConfig>();
    requireOne(roots.size(), "RootConfig");
    // Services the game reaches through the root; the asset itself may be tested without them.
    for (const auto& root : roots) {
        if (!root->timeService) result.problems.push_back("assets/config/" + root->name + ".json: timeService: required");
        if (!root->buildService) result.problems.push_back("assets/config/" + root->name + ".json: buildService: required");
    }
    return result;
}

} // namespace fern
