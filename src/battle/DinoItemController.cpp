/*
 * Switches a dino's item pieces on and off. SetItemLevel reduces an item level to a tier from 1 to
 * 3 and passes it to the virtual SetLevel, so a subclass that overrides SetLevel also changes what
 * an item level shows.
 */
#include "battle/DinoItemController.h"

#include <string>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fern {

FERN_COMPONENT_IMPL(DinoItemController)

namespace {

/// Item rarity by item level, as item packs assign it: up to 3 Rare, 4 to 6 Epic, then Legendary.
int RarityForItemLevel(int itemLevel) {
    if (itemLevel <= 3) return 0;
    if (itemLevel <= 6) return 1;
    return 2;
}

} // namespace

void DinoItemController::SetItemLevel(int itemLevel) {
    if (itemLevel <= 0) {
        SetLevel(0);
        return;
    }
    // Rarity counts from 0 while SetLevel keeps 0 for showing nothing, hence the added 1: item
    // level 5 gives rarity 1, level 2 and so piece 1.
    SetLevel(RarityForItemLevel(itemLevel) + 1);
}

void DinoItemController::SetLevel(int newLevel) {
    HideAll();
    if (newLevel <= 0) return;
    if (newLevel == 1) Show(0);
    else if (newLevel == 2) Show(1);
    else Show(2);
}

void DinoItemController::HideAll() {
    for (engine::GameObject* item : items)
        if (item) item->SetActive(false);
}

void DinoItemController::Show(int index) {
    if (index < 0 || index >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(index)]) {
        engine::Log::Error(name() + " has no dino item for index " + std::to_string(index));
        return;
    }
    items[static_cast<std::size_t>(index)]->SetActive(true);
}

} // namespace fern
