// The checks that every file a reference names is there and usable: references in the config
// assets, in the templates and in the animators' clips; and the fonts.
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/GameAssets.h"
#include "app/assetcheck/AssetCheckContext.h"
#include "app/assetcheck/AssetChecks.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/JsonFiles.h"
#include "engine/assets/ResourceReferences.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/render/FontLibrary.h"

namespace fern {

namespace {

bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

/// Reports every reference among `found` whose file cannot be used.
void CheckReferences(AssetCheckContext& context, const std::string& file,
                     const std::vector<engine::FoundResourceReference>& found) {
    for (const auto& reference : found) {
        std::string problem = context.ResourceProblem(reference.kind, reference.path);
        if (!problem.empty()) context.Report(file, reference.fieldPath, problem);
    }
}

/// The JSON files of a folder under the assets, as paths relative to it; a folder that is not
/// there has none.
std::vector<std::string> JsonFilesOf(AssetCheckContext& context, const char* folder) {
    std::error_code error;
    std::filesystem::path directory = context.root / folder;
    if (!std::filesystem::is_directory(directory, error)) return {};
    std::vector<std::string> files = engine::ListJsonFiles(directory, error);
    if (error) context.Report(std::string("assets/") + folder, "", "cannot be listed: " + error.message());
    return files;
}

/// Whether a template node (or a node below it) has a component or stands for another template.
bool HasParts(const engine::Json& node) {
    if (!node.is_object()) return false;
    if (node.contains("template")) return true;
    if (auto components = node.find("components"); components != node.end() && components->is_array() &&
                                                    !components->empty())
        return true;
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (HasParts(child)) return true;
    return false;
}

} // namespace

void CheckConfigReferences(AssetCheckContext& context) {
    for (const auto& entry : context.assets.database->Entries())
        CheckReferences(context, entry.displayPath, engine::ResourceReferences::InAsset(*entry.asset));
}

void CheckTemplateFiles(AssetCheckContext& context) {
    engine::TemplateLibrary& templates = context.Templates();
    for (const std::string& path : JsonFilesOf(context, "templates")) {
        templates.TryGet(path);
        std::string text;
        if (!ReadText(context.root / "templates" / path, text)) continue;  // reported by the library
        engine::Json json = engine::Json::parse(text, nullptr, false);
        // An empty template instantiates as a bare object: the unit, effect or widget it stands
        // for would be invisible and do nothing.
        if (json.is_object() && !HasParts(json))
            context.Report(AssetCheckContext::Display("templates", path), "components",
                           "the template has no components (nor parts with any)");
    }
}

void CheckAnimatorFiles(AssetCheckContext& context) {
    // The controllers themselves were loaded and checked with the assets; their sprite curves
    // name pictures the loader does not look for.
    for (const std::string& path : JsonFilesOf(context, "animators")) {
        std::string text;
        if (!ReadText(context.root / "animators" / path, text)) continue;
        CheckReferences(context, AssetCheckContext::Display("animators", path),
                        engine::ResourceReferences::InJsonText(text));
    }
}

void CheckFonts(AssetCheckContext& context) {
    engine::FontLibrary::Files files = engine::FontLibrary::SystemFiles();
    static constexpr const char* kWeights[] = {"Light", "Regular", "Medium", "Bold"};
    for (int weight = 0; weight < 4; ++weight) {
        bool found = false;
        for (const std::string& file : files.primary[weight]) {
            std::error_code error;
            found = found || std::filesystem::is_regular_file(file, error);
        }
        if (!found)
            context.Report("fonts", kWeights[weight],
                           "no Quicksand font file installed (" + files.primary[weight].front() +
                               "; scripts/install-deps installs fonts-quicksand)");
    }
}

} // namespace fern
