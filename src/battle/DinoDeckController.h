#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "save/CheatsSaveData.h"

namespace fern {

class BuyDinosPanel;
class DinoUnitConfig;
class IngameInventoryConfig;
class PlayerSaveData;

/// Which dinos the buy buttons offer. In deck mode the hand is a rotating subset of the
/// inventory's dinos; otherwise the hand is all of them. Owned by the level driver.
class DinoDeckController {
public:
    engine::Ref<IngameInventoryConfig> config;
    BuyDinosPanel* buyDinosPanel = nullptr;
    bool deckMode = false;
    /// One dino per buy button.
    std::vector<engine::Ref<DinoUnitConfig>> hand;
    std::vector<engine::Ref<DinoUnitConfig>> drawPile;
    CheatsSaveData cheats;

    /// Orders the dinos by apple cost (stable) and deals the hand.
    void Init(const engine::Ref<IngameInventoryConfig>& inventory, BuyDinosPanel* panel,
              const PlayerSaveData& saveData);
    /// In deck mode: the bought card goes to the end of the pile and the first card of the pile
    /// the tree can pay for at its current capacity takes its slot.
    void DinoBought(const engine::Ref<DinoUnitConfig>& dino, int currentAppleLimit);

private:
    void ShowHand();
    const PlayerSaveData* saveDataRecord = nullptr;
};

} // namespace fern
