#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"

namespace fern::engine {

/// Loads animator files (assets/animators/**.json) and clip files (**.clip.json) by path
/// ("units/snappy.json"), checks them, and caches them for the run. An animator file may take
/// its state machine from a base file and replace only clips; bases load through this library. A file with problems is
/// reported once and then stays unavailable (Load returns null). Main thread only.
class AnimatorControllerLibrary {
public:
    using Problem = AssetDatabase::Problem;

    /// `root` is the folder the paths are relative to; `displayPrefix` replaces it in problems.
    explicit AnimatorControllerLibrary(std::filesystem::path root, std::string displayPrefix = "assets/animators");

    /// The library of the game's own animators (AssetDatabase::DefaultAssetsRoot()/animators),
    /// used by Animator components that name their controller by path.
    static AnimatorControllerLibrary& Shared();

    /// The controller at `path`, loaded on first use; null when it is missing or has problems.
    std::shared_ptr<const AnimatorController> Load(std::string_view path);
    /// The clip file at `path` ("units/common/fall.clip.json"); null on problems.
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);
    /// Reads a controller from text and caches it under `path`, replacing nothing that is
    /// loaded already (for tests and tools). Null on problems.
    std::shared_ptr<const AnimatorController> AddFromText(std::string_view path, std::string_view text);
    /// Caches a clip file given as text under `path`. Null on problems.
    std::shared_ptr<const AnimationClip> AddClipFromText(std::string_view path, std::string_view text);

    /// Loads every file under the root (controllers and clip files). True without problems.
    bool LoadAll();

    /// Every problem found so far, in the order found.
    const std::vector<Problem>& Problems() const { return problems; }
    /// The problems of one file (by path under the root).
    std::vector<Problem> ProblemsOf(std::string_view path) const;
    /// How the file at `path` is shown in messages.
    std::string DisplayPath(std::string_view path) const;
    /// True while the controller at `path` is being read: a file naming it as its base (or a
    /// base of its base) closes a cycle.
    bool IsLoading(std::string_view path) const;

private:
    struct Loaded {
        std::shared_ptr<const AnimatorController> controller;
        std::shared_ptr<const AnimationClip> clip;
        std::string displayPath;
        bool loading = false;
    };

    bool ReadFile(std::string_view path, std::string& text, const std::string& display);

    std::filesystem::path root;
    std::string displayPrefix;
    std::map<std::string, Loaded, std::less<>> cache;
    std::vector<Problem> problems;
};

/// True when `path` is a relative path that stays inside its folder (no "..", not absolute).
bool IsContainedAssetPath(std::string_view path);

} // namespace fern::engine
