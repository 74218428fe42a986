#include "services/remote/RemoteConfigService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
        engine::Log::Error("FetchComplete: LastFetchStatus Failure: " + path.string() + " is not a JSON object");
        log.Write("fetch", "\"status\":\"Failure\"");
        return;
    }
    for (auto it = document.begin(); it != document.end(); ++it)
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    remoteDataReady = true;
    log.Write("fetch", "\"status\":\"Success\",\"keys\":" + std::to_string(values.size()));
}

} // namespace fern
