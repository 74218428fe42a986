#include "services/remote/RemoteConfigService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "config/WorldConfig.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

/// Far deeper than any remote value the game reads (the islands document nests four levels).
constexpr std::size_t kMostNesting = 64;

/// How deeply arrays and objects nest in `value` (a plain value: 0), counted without recursion:
/// writing a value out takes one call per level, so a file nested a few hundred thousand levels
/// deep overflowed the stack.
std::size_t NestingDepth(const nlohmann::json& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > kMostNesting) break;
        for (const auto& child : *node) pending.push_back({&child, depth + 1});
    }
    return deepest;
}

} // namespace

void RemoteConfigService::Initialize(const std::filesystem::path& folder) {
    values.clear();
    remoteDataReady = false;
    if (folder.empty()) return;
    const std::filesystem::path path = folder / kFileName;
    std::ifstream file(path);
    if (!file) {
        log.Write("fetch", "\"status\":\"NoValues\"");
        return;
    }
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    std::string problem;
    std::map<std::string, std::string> read;
    if (document.is_discarded())
        problem = "not valid JSON" + engine::JsonParseErrorDetail(text.str());
    else if (!document.is_object())
        problem = "expected one JSON object of remote values";
    else if (NestingDepth(document) > kMostNesting)
        problem = "values nested more than " + std::to_string(kMostNesting) + " levels deep";
    for (auto it = document.begin(); problem.empty() && it != document.end(); ++it) {
        read[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        if (it.key() == IslandsRemoteData::remoteDataKey)
            if (std::string islands = IslandsRemoteData::Problem(read[it.key()]); !islands.empty())
                problem = std::string("\"") + IslandsRemoteData::remoteDataKey + "\": " + islands;
    }
    // Validated as a whole: one bad value keeps every value of the file out, so the designed
    // values stay in force together rather than half of them.
    if (!problem.empty()) {
        engine::Log::Warning(path.string() + " is ignored: " + problem);
        log.Write("fetch", "\"status\":\"Failure\",\"problem\":" + LocalServiceLog::Quote(problem));
        return;
    }
    values = std::move(read);
    remoteDataReady = true;
    log.Write("fetch", "\"status\":\"Success\",\"keys\":" + std::to_string(values.size()));
}

void RemoteConfigService::ApplyRemoteData(WorldConfig& worldConfig) {
    if (!remoteDataReady) return;
    // The local file stands in for the remote service, so its values count as fetched ones.
    const RemoteValueSource source = RemoteValueSource::Remote;
    for (const auto& [key, text] : values) {
        engine::Log::Info(key + " = " + text + ", (" + RemoteValueSourceName(source) + ")");
        if (key == IslandsRemoteData::remoteDataKey) {
            // A rejected document leaves the world untouched.
            if (islandsRemoteData.FromRemote(text, source)) islandsRemoteData.ApplyRemoteValuesToWorld(worldConfig);
        } else {
            engine::Log::Warning("Remote value '" + key + "' is not used by this game; ignored");
        }
    }
    log.Write("apply", "\"keys\":" + std::to_string(values.size()));
}

} // namespace fern
