#pragma once
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"

namespace fern::engine {
class GameObject;
}

namespace fern {

/// Shows a dino's equipped item on its body: one of three visual pieces by item rarity.
class DinoItemController : public engine::Component {
public:
    /// The visual pieces.
    std::vector<engine::GameObject*> items;
    /// Authoring preview level.
    int level = 0;

    FERN_COMPONENT(DinoItemController, engine::Component, items, level)

    /// 0 or less shows nothing; else the piece of the item's rarity (up to 3 Rare, 4 to 6 Epic,
    /// 7 and more Legendary).
    virtual void SetItemLevel(int itemLevel);
    /// Hides all pieces, then shows: 1 -> item 0, 2 -> item 1, above -> item 2.
    virtual void SetLevel(int level);

protected:
    void HideAll();
    /// Shows items[index]; logs "{name} has no dino item for index {index}" beyond the list.
    void Show(int index);
};

} // namespace fern
