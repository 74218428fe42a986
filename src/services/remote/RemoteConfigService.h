#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "services/analytics/LocalServiceLog.h"
#include "services/remote/IslandsRemoteData.h"

namespace fern {

class WorldConfig;

/// Remote configuration values. This local form reads them from "remote-config.json" in the
/// data folder: one JSON object whose members are the keys (a value that is not a string is
/// kept as its JSON text). A missing file means no remote values. The file is validated as a
/// whole when it is read (once per launch): a file that is not a JSON object, or whose
/// "islands" value would be refused, is ignored entirely with one warning naming the file, and
/// the designed values stay in force.
class RemoteConfigService {
public:
    static constexpr const char* kFileName = "remote-config.json";
    LocalServiceLog log{"remote-config.jsonl"};

    void Initialize(const std::filesystem::path& folder);
    /// The fetched values are active and may be applied.
    bool IsRemoteDataReady() const { return remoteDataReady; }
    const std::map<std::string, std::string>& Values() const { return values; }

    /// Receives and applies the "islands" value.
    IslandsRemoteData islandsRemoteData;

    /// Logs every value and applies the ones this game knows ("islands") to the world. A key
    /// the game does not know, or a value that cannot be read, is logged and changes nothing.
    /// Nothing happens before the values are ready.
    void ApplyRemoteData(WorldConfig& worldConfig);

private:
    bool remoteDataReady = false;
    std::map<std::string, std::string> values;
};

} // namespace fern
