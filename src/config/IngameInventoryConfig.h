#pragma once
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

class DinoUnitConfig;
class ShotConfig;
class SpellConfig;

/// Charges of one spell in a level's inventory.
struct SpellInventorySlot {
    int count = 0;
    engine::Ref<SpellConfig> spellConfig;
    FERN_FIELDS(SpellInventorySlot, count, spellConfig)

    SpellInventorySlot Clone() const { return *this; }
};

/// What the player may use in a level: dinos to buy, shots, and spells from the start.
class IngameInventoryConfig : public engine::Asset {
public:
    /// On the game's default inventory: levels cannot replace it.
    bool cannotBeOverridenByLevel = false;
    /// The buy buttons show a rotating hand of handSize dinos instead of all dinos.
    bool randomizedDeckMode = false;
    int handSize = 0;
    std::vector<engine::Ref<DinoUnitConfig>> dinos;
    std::vector<engine::Ref<ShotConfig>> shots;
    /// Boosters append further slots at level start.
    std::vector<SpellInventorySlot> spells;

    FERN_ASSET(IngameInventoryConfig, engine::Asset, cannotBeOverridenByLevel, randomizedDeckMode, handSize, dinos,
               shots, spells)

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
