/*
 * Checks a level's inventory for empty slots and unusable numbers. Each message carries the index
 * of the entry, so a designer can find it in the list. The lists themselves may be empty.
 */
#include "config/IngameInventoryConfig.h"

#include <string>

#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(IngameInventoryConfig)

void IngameInventoryConfig::Validate(engine::AssetValidation& validation) const {
    // The hand size matters only in deck mode, so its default of 0 is valid otherwise.
    if (randomizedDeckMode && handSize < 1) validation.Error("handSize", "deck mode needs a hand of at least 1");
    for (std::size_t i = 0; i < dinos.size(); ++i)
        if (!dinos[i]) validation.Error("dinos[" + std::to_string(i) + "]", "empty entry");
    for (std::size_t i = 0; i < shots.size(); ++i)
        if (!shots[i]) validation.Error("shots[" + std::to_string(i) + "]", "empty entry");
    for (std::size_t i = 0; i < spells.size(); ++i) {
        std::string path = "spells[" + std::to_string(i) + "]";
        if (!spells[i].spellConfig) validation.Error(path + ".spellConfig", "required");
        // A count of 0 passes: the slot exists but starts without charges.
        if (spells[i].count < 0) validation.Error(path + ".count", "must not be negative");
    }
}

} // namespace fern
