#pragma once
// What every check of `fernmoor --check-assets` works with: the loaded assets, the assets
// folder, and the list it reports problems into ("file: field: reason", each once).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/assets/ResourceRef.h"

namespace fern::engine {
class AudioClipLibrary;
class TemplateLibrary;
} // namespace fern::engine

namespace fern {

struct GameAssets;

class AssetCheckContext {
public:
    AssetCheckContext(GameAssets& assets, std::filesystem::path assetsRoot);
    ~AssetCheckContext();
    AssetCheckContext(const AssetCheckContext&) = delete;
    AssetCheckContext& operator=(const AssetCheckContext&) = delete;

    GameAssets& assets;
    const std::filesystem::path root;

    /// Reports a problem; the same text twice is kept once. An empty field names the whole file.
    void Report(const std::string& file, const std::string& field, const std::string& reason);
    /// Reports an already formatted problem ("file: field: reason").
    void Report(const std::string& problem);
    const std::vector<std::string>& Problems() const { return problems; }

    /// Why the file a reference of `kind` names cannot be used ("sprite 'ui/x.svg' not found"),
    /// or an empty text when it can. Templates are loaded and checked completely, sprites
    /// included, through Templates().
    std::string ResourceProblem(engine::ResourceKind kind, const std::string& path);
    /// The templates, loaded with every sprite, sound and clip they name checked (the game's own
    /// library checks only what breaks loading).
    engine::TemplateLibrary& Templates();
    /// How a path under the assets folder is shown ("assets/templates/units/hero.json").
    static std::string Display(const std::string& folder, const std::string& path);

private:
    std::vector<std::string> problems;
    std::unordered_set<std::string> reported;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::AudioClipLibrary> sounds;
};

} // namespace fern
