#include "services/remote/IslandsRemoteData.h"

#include <exception>

#include "config/IslandConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"

namespace fern {

namespace {

// Entries must carry a whole, non-negative star count: a missing or broken one would be read as
// 0 and open its island at once.
std::string EntryProblem(const engine::Json& document) {
    auto it = document.find("islands");
    // A document without the list passes, and the current list then stays. A list of the wrong
    // kind is left to the field reader.
    if (it == document.end() || !it->is_array()) return {};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const engine::Json& entry = (*it)[i];
        if (!entry.is_object()) return "islands[" + std::to_string(i) + "]: expected an object";
        auto stars = entry.find("starsToUnlock");
        if (stars == entry.end()) return "islands[" + std::to_string(i) + "].starsToUnlock: missing";
        // Only the sign is judged here; a value such as 2.5 or "3" goes on to the field reader.
        if (stars->is_number_integer() && stars->get<long long>() < 0)
            return "islands[" + std::to_string(i) + "].starsToUnlock: must not be negative";
    }
    return {};
}

} // namespace

std::string RemoteValueSourceName(RemoteValueSource source) {
    const auto names = FernEnumNames(source);
    const auto index = static_cast<std::size_t>(source);
    // A value outside the enum has no name and is shown as its number.
    return index < names.size() ? std::string(names[index]) : std::to_string(index);
}

bool IslandsRemoteData::FromJson(const std::string& json) {
    IslandsRemoteData read = *this;
    const std::string problem = read.Read(json);
    if (!problem.empty()) {
        engine::Log::Error(std::string("Remote value '") + remoteDataKey + "' ignored: " + problem);
        return false;
    }
    version = read.version;
    designNotes = std::move(read.designNotes);
    islands = std::move(read.islands);
    return true;
}

std::string IslandsRemoteData::Problem(const std::string& json) {
    IslandsRemoteData read;
    return read.Read(json);
}

std::string IslandsRemoteData::Read(const std::string& json) {
    const engine::Json document = engine::Json::parse(json, nullptr, false);
    std::string problem;
    if (document.is_discarded())
        problem = "not valid JSON";
    else if (!document.is_object())
        problem = "expected a JSON object";
    else
        problem = EntryProblem(document);

    engine::ReadContext context;
    context.onProblem = [&problem](const std::string& path, const std::string& reason) {
        if (problem.empty()) problem = (path.empty() ? "" : path + ": ") + reason;
    };
    if (problem.empty()) engine::fields::FromJson(document, *this, context, "");
    return problem;
}

bool IslandsRemoteData::FromRemote(const std::string& json, RemoteValueSource source) {
    if (!FromJson(json)) return false;
    // Set only after success, so a rejected document also leaves the earlier source in place.
    valueSource = source;
    return true;
}

std::string IslandsRemoteData::ToJson(bool prettyPrint) const {
    return engine::ToJsonText(*this, prettyPrint ? 4 : -1);
}

void IslandsRemoteData::ApplyRemoteValuesToWorld(WorldConfig& worldConfig) const {
    try {
        engine::Log::Info("Applying remote values to " + std::to_string(worldConfig.islands.size()) + " islands");
        engine::Log::Info("Having remote values for " + std::to_string(islands.size()) + " islands");
        for (std::size_t i = 0; i < worldConfig.islands.size(); ++i) {
            const engine::Ref<IslandConfig>& island = worldConfig.islands[i];
            // The throw ends in the catch below; islands before the empty slot have already
            // received their values by then.
            if (!island) throw engine::GameError("island " + std::to_string(i) + " of the world is missing");
            // Entries beyond the last island are ignored.
            if (i < islands.size()) {
                island->remoteStarsToUnlock = islands[i].starsToUnlock;
                engine::Log::Info("Setting island " + std::to_string(i) + " to remote value stars " +
                                  std::to_string(islands[i].starsToUnlock));
            } else {
                engine::Log::Info("No remote data for island  " + island->name);
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ApplyRemoteValuesToWorld: ") + error.what());
    }
    engine::Log::Info("ApplyRemoteValuesToWorld Done");
}

} // namespace fern
