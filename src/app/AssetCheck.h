#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace fern {

/// Every problem of the assets under `assetsRoot`, each "file: field: reason": what loading the
/// game's assets finds, then the checks of app/assetcheck/AssetChecks.h (every sprite, template,
/// animator, clip and sound a config, template or animator names; templates played in the battle;
/// the world's islands and level ids; the audio mixer; the fonts).
std::vector<std::string> CheckAssets(const std::filesystem::path& assetsRoot);

/// `fernmoor --check-assets`: reports each problem on its own line. Returns the exit code: 0
/// without problems, 1 with any.
int RunAssetCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err);

} // namespace fern
