#pragma once
// Presents a chest the player opened (an island chest, a shop chest, a pack), card by card:
// the chest pops, and each card that flies out is claimed as it shows. With more than one
// card, all of them are shown together at the end. The chest's contents were granted when it
// was opened; showing a card moves it from unclaimed to claimed (ClaimRewardPackEvent), so a
// window closed before the end claims the rest at once and nothing is left half done.
//
// Pressable objects (for the bots): "Continue Button" (also "Close Button" once presented).
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/ui/windows/WindowController.h"

namespace fern::engine {
class GameObject;
struct Template;
class TemplateLibrary;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class ChestUnlockConfig;
class PlayerSaveData;
class RewardPackConfig;

/// The chest on the chest unlock window. A chest template may drive it from its animation
/// (the "newCard" trigger and the PopCardAnimationEvent clip event); without one it pops on
/// its own after kPopSeconds, so every chest presents the same way.
class UnlockChestController : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.6f;
    /// Set when the chest has popped a card out; the window consumes it.
    bool popEventHappened = false;
    /// Drives the pops by time (no animation on the chest).
    bool popsByTime = true;

    /// The next card: the chest shakes and pops again.
    void NewCard();
    /// Animation event: the chest popped a card.
    void PopCardAnimationEvent() { popEventHappened = true; }
    void Start() override;
    void Update() override;

private:
    float untilPop = kPopSeconds;
    float shakeTime = 0.f;
};

class ChestUnlockWindow : public engine::WindowController {
public:
    /// Seconds each card of a multi-card chest stays before the next.
    static constexpr float kCardSeconds = 1.4f;
    /// The overview's scale per card count (1-2, 3, 4, 5, 6, 7 or more), in this window's
    /// layout: the overview container is laid out at kOverviewUnit times these.
    static float OverviewScale(int packCount);
    static constexpr float kOverviewUnit = 2.5f;

    struct View {
        engine::GameObject* chestContainer = nullptr;
        engine::GameObject* cardContainer = nullptr;
        engine::GameObject* cardsOverviewContainer = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        engine::TemplateLibrary* templates = nullptr;
        ButtonController* continueButton = nullptr;
        engine::GameObject* tapToContinueLabel = nullptr;
        engine::Text* chestNameText = nullptr;
    };
    struct Model {
        engine::Ref<ChestUnlockConfig> chest;
        PlayerSaveData* playerSaveData = nullptr;
        /// The chest's contents wait unclaimed (an opened chest); false when the chest only
        /// presents what was already granted (a pack bought in the shop).
        bool needsClaiming = true;
    };

    View view;
    Model model;

    void UpdateModel(Model newModel);
    /// Whether the card-by-card presentation is still running.
    bool IsPresenting() const { return isPresenting; }

    void OnOpened() override;
    void OnClosing() override;

private:
    engine::Task Present();
    UnlockChestController& ShowChest();
    void ClaimRemaining();

    std::vector<engine::Ref<RewardPackConfig>> packs;
    std::size_t claimed = 0;
    bool isPresenting = false;
};

} // namespace fern
