#include "app/assetcheck/AssetCheckContext.h"

#include <system_error>

#include "app/GameAssets.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioClipLibrary.h"

namespace fern {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

AssetCheckContext::AssetCheckContext(GameAssets& assets, std::filesystem::path assetsRoot)
    : assets(assets), root(std::move(assetsRoot)) {}

AssetCheckContext::~AssetCheckContext() = default;

void AssetCheckContext::Report(const std::string& file, const std::string& field, const std::string& reason) {
    Report(field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason);
}

void AssetCheckContext::Report(const std::string& problem) {
    if (reported.insert(problem).second) problems.push_back(problem);
}

std::string AssetCheckContext::Display(const std::string& folder, const std::string& path) {
    return "assets/" + folder + "/" + path;
}

engine::TemplateLibrary& AssetCheckContext::Templates() {
    if (templates) return *templates;
    engine::TemplateLibrary::Settings settings;
    settings.root = root / "templates";
    settings.database = assets.database.get();
    // Templates and animators the library checks itself; sprites, sounds and clips come here.
    settings.checkResource = [this](engine::ResourceKind kind, const std::string& path) {
        return ResourceProblem(kind, path);
    };
    templates = std::make_unique<engine::TemplateLibrary>(settings);
    return *templates;
}

std::string AssetCheckContext::ResourceProblem(engine::ResourceKind kind, const std::string& path) {
    // A reference is a path under its folder; one that climbs out of it is refused, not followed.
    if (!engine::IsContainedAssetPath(path)) return "'" + path + "' must be a path inside the assets folder";
    switch (kind) {
    case engine::ResourceKind::Sprite: {
        std::string extension = std::filesystem::path(path).extension().string();
        if (extension != ".svg" && extension != ".png") return "sprite '" + path + "' is not an .svg or .png picture";
        if (!IsFile(root / "sprites" / path)) return "sprite '" + path + "' not found (" + Display("sprites", path) + ")";
        return {};
    }
    case engine::ResourceKind::Template: {
        if (!IsFile(root / "templates" / path))
            return "template '" + path + "' not found (" + Display("templates", path) + ")";
        if (!Templates().TryGet(path)) return "template '" + path + "' cannot be used (see " + Display("templates", path) + ")";
        return {};
    }
    case engine::ResourceKind::Animator:
        if (!engine::AnimatorControllerLibrary::Shared().Load(path))
            return "animator '" + path + "' cannot be loaded (see " + Display("animators", path) + ")";
        return {};
    case engine::ResourceKind::Clip:
        if (!engine::AnimatorControllerLibrary::Shared().LoadClip(path))
            return "clip '" + path + "' cannot be loaded (see " + Display("animators", path) + ")";
        return {};
    case engine::ResourceKind::Audio: {
        if (!sounds) sounds = std::make_unique<engine::AudioClipLibrary>(root / "audio");
        std::string problem = sounds->Problem(path);
        if (!problem.empty()) return "sound '" + path + "': " + problem;
        return {};
    }
    }
    return {};
}

} // namespace fern
