#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

/// One spell's state, keyed by the name of its config asset.
struct SpellSaveData {
    std::string name;
    bool isUnlocked = false;
    bool isClaimed = false;
    /// Boosters owned; a booster taken into a level starts it with the spell.
    int boosterCount = 0;

    FERN_FIELDS(SpellSaveData, name, isUnlocked, isClaimed, boosterCount)

    SpellSaveData() = default;
    explicit SpellSaveData(std::string name) : name(std::move(name)) {}
};

} // namespace fern
