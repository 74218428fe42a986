#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"

namespace fern::engine {

/// Loads, links and checks the config assets of assets/config and owns them for the run.
///
/// Loading reads every *.json file (one asset per file, the file stem is the asset's name,
/// "type" picks the class), then resolves "@Name" references once all files are read, then asks
/// every asset, inline ones included, to validate itself. Every problem is kept with its file
/// and field; a database with problems must not be played on.
class AssetDatabase {
public:
    struct Problem {
        std::string file;   ///< as shown to the user, e.g. "assets/config/units/Snappy.json"
        std::string field;  ///< member path, e.g. "attack.range"; empty for the whole file
        std::string reason; ///< e.g. "expected a number"
        /// "file: field: reason" (or "file: reason" without a field).
        std::string ToString() const;
    };

    /// One asset file given as text (for tests and tools).
    struct SourceFile {
        std::string displayPath; ///< shown in problems; its stem is the asset name
        std::string text;
    };

    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Loads every *.json under `directory` (recursively, in path order). `displayPrefix`
    /// replaces the directory in problem messages ("assets/config"). Returns true without problems.
    bool LoadDirectory(const std::filesystem::path& directory, const std::string& displayPrefix);
    /// Loads the given files as one set. Returns true without problems.
    bool LoadSources(const std::vector<SourceFile>& files);

    /// Adds an asset made at run time (named; replaces nothing: a duplicate name is a GameError).
    void Add(const Ref<Asset>& asset);

    /// The asset of that name if it is of class T (or derived), else empty.
    template <class T>
    Ref<T> Get(std::string_view assetName) const {
        return std::dynamic_pointer_cast<T>(Find(assetName));
    }
    /// Like Get, but a missing or mistyped asset is a GameError naming it.
    template <class T>
    Ref<T> Require(std::string_view assetName) const {
        auto asset = Get<T>(assetName);
        if (!asset) ThrowMissing(assetName);
        return asset;
    }
    /// Every named asset of class T (or derived), in load order.
    template <class T>
    std::vector<Ref<T>> All() const {
        std::vector<Ref<T>> result;
        for (const auto& entry : assets)
            if (auto typed = std::dynamic_pointer_cast<T>(entry.asset)) result.push_back(typed);
        return result;
    }

    /// A named asset and the file it was read from, as problems show it ("(run time)" for Add).
    struct Entry {
        std::string displayPath;
        Ref<Asset> asset;
    };
    /// Every named asset in load order, with its file.
    const std::vector<Entry>& Entries() const { return assets; }

    Ref<Asset> Find(std::string_view assetName) const;
    std::size_t Count() const { return assets.size(); }
    const std::vector<Problem>& Problems() const { return problems; }
    bool HasProblems() const { return !problems.empty(); }

    /// The directory that holds the game's assets: $FERNMOOR_ASSETS_DIR when set, else the
    /// assets folder of the source tree the program was built from.
    static std::filesystem::path DefaultAssetsRoot();

private:
    class Loader;

    [[noreturn]] static void ThrowMissing(std::string_view assetName);

    void AddEntry(const std::string& displayPath, const Ref<Asset>& asset);

    std::vector<Entry> assets;
    std::unordered_map<std::string, Ref<Asset>> byName;
    std::vector<Problem> problems;
};

} // namespace fern::engine
