/*
 * Loads animator state machines and clip files from under one root folder and caches them by
 * relative path, so that repeated requests share one immutable object. Load and LoadClip answer
 * from the cache, otherwise read the file and hand its text to AddFromText or AddClipFromText,
 * which parse it and store the result. Parsing a controller is given this library, so it can come
 * back for further files while its own entry is still marked as loading. Failures are cached as
 * null and their reasons gathered in one shared problem list, which ProblemsOf filters by file and
 * LoadAll measures for growth.
 */
#include "engine/assets/JsonFiles.h"
#include "engine/animation/AnimatorControllerLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/FieldIO.h"

namespace fern::engine {

namespace {

constexpr std::string_view kClipSuffix = ".clip.json";

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// Accepts only relative, forward-slash paths whose parts are all real names: "units/walker.json"
// passes, while "/a.json", "a//b.json" and "../a.json" are refused.
bool IsContainedAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash fails: for "units/" the last round
    // starts at 6, the size, and finds an empty part.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

AnimatorControllerLibrary::AnimatorControllerLibrary(std::filesystem::path root_, std::string displayPrefix_)
    : root(std::move(root_)), displayPrefix(std::move(displayPrefix_)) {}

AnimatorControllerLibrary& AnimatorControllerLibrary::Shared() {
    static AnimatorControllerLibrary library(AssetDatabase::DefaultAssetsRoot() / "animators");
    return library;
}

std::string AnimatorControllerLibrary::DisplayPath(std::string_view path) const {
    return displayPrefix + "/" + std::string(path);
}

// True only while the controller at this path is being parsed. Its cached controller is null then,
// just as after a failure, so this is what tells the two cases apart.
bool AnimatorControllerLibrary::IsLoading(std::string_view path) const {
    auto it = cache.find(path);
    return it != cache.end() && it->second.loading;
}

std::vector<AnimatorControllerLibrary::Problem> AnimatorControllerLibrary::ProblemsOf(std::string_view path) const {
    std::string display = DisplayPath(path);
    std::vector<Problem> out;
    for (const auto& p : problems)
        if (p.file == display) out.push_back(p);
    return out;
}

// Fills `text` and returns true, or adds one problem under `display` and returns false with `text`
// untouched.
bool AnimatorControllerLibrary::ReadFile(std::string_view path, std::string& text, const std::string& display) {
    if (!IsContainedAssetPath(path)) {
        problems.push_back({display, "", "the path must stay inside " + displayPrefix});
        return false;
    }
    std::ifstream in(root / std::filesystem::path(std::string(path)), std::ios::binary);
    if (!in) {
        problems.push_back({display, "", "not found"});
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Load(std::string_view path) {
    if (auto it = cache.find(path); it != cache.end()) return it->second.controller;
    std::string display = DisplayPath(path);
    std::string text;
    if (!ReadFile(path, text, display)) {
        // Remembering the failure keeps later calls from reading the file again and repeating its
        // problem.
        cache.emplace(std::string(path), Loaded{nullptr, nullptr, display});
        return nullptr;
    }
    return AddFromText(path, text);
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::AddFromText(std::string_view path,
                                                                                 std::string_view text) {
    // The first text added for a path wins; a later one is ignored, even if the first failed to
    // parse.
    if (auto it = cache.find(path); it != cache.end()) return it->second.controller;
    std::string display = DisplayPath(path);
    // Cached before parsing, so that a file naming itself as a clip file finds an entry.
    // A std::map keeps its elements in place, so the entry stays valid while bases are added.
    auto& entry = cache.emplace(std::string(path), Loaded{nullptr, nullptr, display}).first->second;
    entry.loading = true;
    auto controller = AnimatorController::Parse(text, display, problems, this);
    entry.loading = false;
    entry.controller = controller;
    return controller;
}

std::shared_ptr<const AnimationClip> AnimatorControllerLibrary::LoadClip(std::string_view path) {
    if (auto it = cache.find(path); it != cache.end()) return it->second.clip;
    std::string display = DisplayPath(path);
    std::string text;
    if (!ReadFile(path, text, display)) {
        cache.emplace(std::string(path), Loaded{nullptr, nullptr, display});
        return nullptr;
    }
    return AddClipFromText(path, text);
}

std::shared_ptr<const AnimationClip> AnimatorControllerLibrary::AddClipFromText(std::string_view path,
                                                                                std::string_view text) {
    // Controllers and clips share one cache, so a path already cached as a controller yields a
    // null clip here.
    if (auto it = cache.find(path); it != cache.end()) return it->second.clip;
    std::string display = DisplayPath(path);
    auto& entry = cache.emplace(std::string(path), Loaded{nullptr, nullptr, display}).first->second;
    std::size_t before = problems.size();
    auto clip = std::make_shared<AnimationClip>();
    // The clip is named after its file: "units/common/fall.clip.json" becomes "fall.clip.json",
    // then "fall".
    std::string stem = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    if (EndsWith(stem, kClipSuffix)) stem.resize(stem.size() - kClipSuffix.size());
    clip->name = stem;
    ReadContext context;
    context.reportUnknownMembers = true;
    context.onProblem = [&](const std::string& field, const std::string& reason) {
        problems.push_back({display, field, reason});
    };
    if (ReadJsonText(text, *clip, context)) clip->Check("", context.onProblem);
    // The problem list is shared by all files, so growth since `before` is what marks this clip as
    // bad. Its entry then stays cached with a null clip.
    if (problems.size() != before) return nullptr;
    entry.clip = clip;
    return clip;
}

// Returns true if this call added no problems; a file that failed earlier is answered from the
// cache and does not count again.
bool AnimatorControllerLibrary::LoadAll() {
    std::size_t before = problems.size();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) return true;  // no animators at all
    std::vector<std::string> paths = ListJsonFiles(root, error);
    for (const auto& path : paths) {
        // The suffix alone decides the kind, and it must be right the first time because the path
        // is cached after that.
        if (EndsWith(path, kClipSuffix))
            LoadClip(path);
        else
            Load(path);
    }
    if (error) problems.push_back({displayPrefix, "", "cannot be listed: " + error.message()});
    return problems.size() == before;
}

} // namespace fern::engine
