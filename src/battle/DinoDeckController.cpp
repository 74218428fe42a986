/*
 * Deals the dinos that the buy buttons offer and rotates them as they are bought. Init must run
 * first: it sorts the inventory's dinos by cost, splits them into hand and draw pile in deck mode,
 * and keeps a pointer to the save record, which must outlive the later calls. DinoBought then
 * swaps the slot of the bought card, and ShowHand pushes the current hand to the panel.
 */
#include "battle/DinoDeckController.h"

#include <algorithm>

#include "battle_ui/BuyDinosPanel.h"
#include "config/DinoUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "save/PlayerSaveData.h"

namespace fern {

void DinoDeckController::Init(const engine::Ref<IngameInventoryConfig>& inventory, BuyDinosPanel* panel,
                              const PlayerSaveData& record) {
    config = inventory;
    buyDinosPanel = panel;
    saveDataRecord = &record;
    cheats = record.cheats;
    std::vector<engine::Ref<DinoUnitConfig>> dinos;
    for (const auto& dino : inventory->dinos)
        if (dino) dinos.push_back(dino);
    std::stable_sort(dinos.begin(), dinos.end(),
                     [](const auto& a, const auto& b) { return a->appleCost < b->appleCost; });
    // A hand of 4 with exactly 4 dinos would leave nothing to draw, so deck mode needs at least
    // one dino more than the hand holds.
    deckMode = inventory->randomizedDeckMode && inventory->handSize < static_cast<int>(dinos.size());
    hand.clear();
    drawPile.clear();
    if (deckMode) {
        std::size_t handSize = static_cast<std::size_t>(std::max(0, inventory->handSize));
        hand.assign(dinos.begin(), dinos.begin() + static_cast<std::ptrdiff_t>(handSize));
        drawPile.assign(dinos.begin() + static_cast<std::ptrdiff_t>(handSize), dinos.end());
    } else {
        hand = dinos;
    }
    ShowHand();
}

void DinoDeckController::DinoBought(const engine::Ref<DinoUnitConfig>& dino, int currentAppleLimit) {
    if (!deckMode || !dino) return;
    auto slot = std::find(hand.begin(), hand.end(), dino);
    if (slot == hand.end()) return;
    drawPile.push_back(dino);
    // The bought card was appended first, so it can come straight back if no earlier card fits.
    // With limit 4 and a pile costing 5 and 3, the 3 is taken and the 5 stays in front.
    for (auto card = drawPile.begin(); card != drawPile.end(); ++card) {
        if ((*card)->CalcAppleCost(cheats) <= currentAppleLimit) {
            *slot = *card;
            drawPile.erase(card);
            break;
        }
    }
    ShowHand();
}

void DinoDeckController::ShowHand() {
    if (!buyDinosPanel) return;
    BuyDinosPanel::Model model = buyDinosPanel->model;
    model.dinos = hand;
    if (saveDataRecord) model.dinosSaveData = saveDataRecord->dinos;
    model.cheats = cheats;
    buyDinosPanel->UpdateModel(model, true);
}

} // namespace fern
