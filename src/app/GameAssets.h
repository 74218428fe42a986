#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "services/localization/StringTables.h"

namespace fern {

/// The game's config assets, loaded and checked as a whole at start-up.
/// The game refuses to start when `problems` is not empty rather than play on half-loaded data.
struct GameAssets {
    std::unique_ptr<engine::AssetDatabase> database;
    /// The object templates of assets/templates, resolving config references through `database`.
    std::unique_ptr<engine::TemplateLibrary> templates;
    /// The texts of assets/loc (their problems are reported by --check-assets).
    std::unique_ptr<StringTables> strings;
    /// Every problem as "file: field: reason".
    std::vector<std::string> problems;

    /// Loads `assetsRoot`/config, the templates and the animators, and runs the game-wide checks on top of each asset's own.
    static GameAssets Load(const std::filesystem::path& assetsRoot);
};

} // namespace fern
