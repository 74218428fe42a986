#include "services/remote/RemoteConfigService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "config/WorldConfig.h"
#include "engine/assets/JsonFiles.h"
#include "engine/core/Log.h"

namespace fern {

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
    if (!document.is_object()) {
        const std::string detail = engine::JsonParseErrorDetail(text.str());
        engine::Log::Error("FetchComplete: LastFetchStatus Failure: " + path.string() + " is not a JSON object" +
                           (detail.empty() ? std::string() : " (invalid JSON" + detail + ")"));
        log.Write("fetch", "\"status\":\"Failure\"");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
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
            if (islandsRemoteData.FromRemote(text, source)) islandsRemoteData.ApplyRemoteValuesToWorld(worldConfig);
        } else {
            engine::Log::Warning("Remote value '" + key + "' is not used by this game; ignored");
        }
    }
    log.Write("apply", "\"keys\":" + std::to_string(values.size()));
}

} // namespace fern
