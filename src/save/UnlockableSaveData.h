#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

/// An unlocked unlockable (presence in the list means unlocked), keyed by its config asset's name.
struct UnlockableSaveData {
    std::string name;
    bool wasClaimed = false;

    FERN_FIELDS(UnlockableSaveData, name, wasClaimed)
};

} // namespace fern
