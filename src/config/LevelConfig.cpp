/*
 * Keeps the optional level id as a value plus a flag that are set and cleared together, and checks
 * the two star times against zero and against each other.
 */
#include "config/LevelConfig.h"

#include <charconv>

#include "config/DropTableConfig.h"
#include "config/IngameInventoryConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ABSTRACT_ASSET_IMPL(LevelConfig)
FERN_ASSET_IMPL(CurrentLevelConfig)

namespace {

std::string Seconds(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, such as 30 for 30.f. It
    // adds no terminator, so the string ends at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::optional<LevelId> LevelConfig::GetLevelId() const {
    if (!hasLevelId) return std::nullopt;
    return levelId;
}

void LevelConfig::SetLevelId(std::optional<fern::LevelId> id) {
    if (id) {
        levelId = *id;
        hasLevelId = true;
    } else {
        levelId = {-1, -1};
        hasLevelId = false;
    }
}

std::string LevelConfig::LevelIdName() const { return hasLevelId ? levelId.AsIdString() : "none"; }

void LevelConfig::Validate(engine::AssetValidation& validation) const {
    if (starTime2 <= 0.f) validation.Error("starTime2", "must be above 0");
    if (starTime3 <= 0.f) validation.Error("starTime3", "must be above 0");
    // Equal times pass. With starTime2 at 30, a starTime3 of 45 is reported.
    if (starTime3 > starTime2)
        validation.Error("starTime3", "must not be above starTime2 (" + Seconds(starTime3) + " > " + Seconds(starTime2) +
                                          "): 3 stars need the faster win");
}

} // namespace fern
