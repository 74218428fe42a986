#pragma once
// The "islands" remote value: a star requirement per island, so the pace of the world map can be
// tuned without a new build. The document is the JSON of this record's fields.
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

class WorldConfig;

/// Where a remote value came from.
FERN_ENUM(RemoteValueSource, Static, Default, Remote)
/// The value source's name ("Static", "Default", "Remote").
std::string RemoteValueSourceName(RemoteValueSource source);

/// One entry of the document; matched to the world's islands by position, `islandNr` is only
/// a note for the designer.
struct IslandRemoteData {
    int islandNr = 0;
    int starsToUnlock = 0;

    FERN_FIELDS(IslandRemoteData, islandNr, starsToUnlock)
};

class IslandsRemoteData {
public:
    static constexpr const char* remoteDataKey = "islands";

    int version = 0;
    std::string designNotes;
    std::vector<IslandRemoteData> islands;
    /// Run time only, not part of the document.
    RemoteValueSource valueSource = RemoteValueSource::Static;

    FERN_FIELDS(IslandsRemoteData, version, designNotes, islands)

    /// Takes the document received under the key. A document that is not valid, has a member of
    /// the wrong kind, or an entry without a whole, non-negative "starsToUnlock" is logged as an
    /// error and changes nothing: a half-read entry would otherwise open an island for 0 stars.
    /// Returns whether the document was taken.
    bool FromRemote(const std::string& json, RemoteValueSource source);
    /// Sets each world island's remoteStarsToUnlock from the entry at its position; islands
    /// without an entry keep their designed value. Never throws: a failure is logged.
    void ApplyRemoteValuesToWorld(WorldConfig& worldConfig) const;

    std::string ToJson(bool prettyPrint) const;
    /// Overwrites the members present in `json`, with the same checks as FromRemote.
    bool FromJson(const std::string& json);
    /// What is wrong with a document (the checks of FromRemote); empty when it would be taken.
    static std::string Problem(const std::string& json);
    /// The pretty-printed document, for editing.
    std::string Json() const { return ToJson(true); }

private:
    /// Reads the members present into this record; returns the first problem (this record is
    /// then half-read: callers read into a copy).
    std::string Read(const std::string& json);
};

} // namespace fern
