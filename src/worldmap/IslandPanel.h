#pragma once
#include <functional>

#include "battle_ui/ButtonController.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace fern::engine {
class GameObject;
class Image;
class Text;
} // namespace fern::engine

namespace fern {

class IslandConfig;
class ShopItemConfig;

/// One island's look on the map: inactive (two or more islands away from being unlocked),
/// locked with its star requirement, or unlocked with its star count and its chest (closed,
/// ready to be opened, opened).
///
/// Pressable objects (for the bots): "Island Chest" (the chest button, sends the chest claim when
/// it is ready) and "Unlock Button" (buy the island).
class IslandPanel : public engine::Component {
public:
    struct View {
        engine::Text* starsText = nullptr;
        engine::GameObject* activeState = nullptr;
        engine::GameObject* inactiveState = nullptr;
        engine::GameObject* openedState = nullptr;
        engine::GameObject* lockIcon = nullptr;
        engine::GameObject* chestIcon = nullptr;
        /// The chest's picture, swapped between closed and ready.
        engine::Image* chestImage = nullptr;
        ButtonController* chestButtonController = nullptr;
        ButtonController* unlockButtonController = nullptr;
        engine::GameObject* starSealPosition = nullptr;
        engine::GameObject* lockCenterPosition = nullptr;
    };
    struct Model {
        bool isInactive = false;
        bool isUnlocked = false;
        bool isClaimed = false;
        int starsToUnlock = 0;
        int starsAcquired = 0;
        int starsAvailable = 0;
        bool isChestUnlocked = false;
        bool canClaimChest = false;
        bool canClaimChestForFirstTime = false;
        std::function<void()> onChestButtonClick;
        ButtonController::HighlightModel tutorialHighlight;
        bool isUnlockAnimWaitingHack = false;
        bool isUnlockAnimRunningHack = false;
        engine::Ref<IslandConfig> islandConfig;
        engine::Ref<ShopItemConfig> islandUnlockShopItemConfig;
        bool showUnlockButton = false;
    };

    static constexpr const char* kChestClosedSprite = "worldmap/chest_closed.svg";
    static constexpr const char* kChestReadySprite = "worldmap/chest_ready.svg";

    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    /// The lock springs open; the chest and the star count appear when it is done.
    engine::Task PlayUnlockAnimationAsync();
    /// The chest wakes up: it turns ready to be opened.
    engine::Task PlayIslandChestUnlockAnimationAsync();
    void HandleClick();
    void OpenQuickBuyMenu();

private:
    bool chestReadyShown = false;
};

} // namespace fern
