#pragma once
#include "battle_ui/ButtonController.h"
#include "engine/assets/Fields.h"

namespace fern {

/// What a step of the map tutorial points at. The values are stored in the steps' files.
FERN_ENUM(MetagameTutorialHighlight, None, FreeSpittyLevelDot, LevelDot, IslandChest, UpgradeMenu, UpgradeDinoTab,
          UpgradeGotoSnappy, UpgradeEquipItem, UpgradeBuy, UpgradeDetailsClose, UpgradeClose, DeckSelectionBoosters,
          ShopMenu, RewardTrackMenu, StarPanel, UpgradeSkip)

/// The elements of the upgrade window and its details dialog, which the window highlights itself.
constexpr bool IsUpgradeWindowElement(MetagameTutorialHighlight highlight) {
    switch (highlight) {
    case MetagameTutorialHighlight::UpgradeDinoTab:
    case MetagameTutorialHighlight::UpgradeGotoSnappy:
    case MetagameTutorialHighlight::UpgradeEquipItem:
    case MetagameTutorialHighlight::UpgradeBuy:
    case MetagameTutorialHighlight::UpgradeDetailsClose:
    case MetagameTutorialHighlight::UpgradeClose:
    case MetagameTutorialHighlight::UpgradeSkip: return true;
    default: return false;
    }
}

/// What the tutorial points at inside a window, and whether the window's other buttons stay
/// usable meanwhile (else the highlighted one holds the tutorial lock).
struct WindowTutorialHighlight {
    MetagameTutorialHighlight highlight = MetagameTutorialHighlight::None;
    bool dontBlockOtherInput = false;

    bool PointsAt(MetagameTutorialHighlight element) const { return highlight != MetagameTutorialHighlight::None && highlight == element; }
    /// The button highlight of `element`: the arrow when pointed at and `canPoint` (the element
    /// is shown and does what the step asks), holding the lock unless dontBlockOtherInput.
    ButtonController::HighlightModel ArrowOn(MetagameTutorialHighlight element, bool canPoint = true) const {
        return {canPoint && PointsAt(element), dontBlockOtherInput};
    }
};

} // namespace fern
