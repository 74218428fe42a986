#pragma once
// The details of one dino, shot or hero stat over the upgrade window's tabs: the unit's card
// (portrait and card progress), its stats as bars, and what can be done next:
//   - buy: a dino or a hero stat starts training (StartTraining...Event), a shot levels up at
//     once (LevelUpShotEvent). Without enough coins the button says so in red and leads to the
//     shop's coins (when the shop is open); without enough cards it stays grey. A maxed unit
//     shows the max label instead.
//   - while training: the time left, ticking, and the skip button, whose diamond price falls
//     as the training runs (BuyShopItemEvent with the generated skip item);
//   - a dino with a better item waiting: the equip button, whose animation ends in
//     EquipDinoItemEvent (sent at once when the dialog closes during it).
// One tap buys once: after a buy the button stays inactive for kBuyLockSeconds.
//
// Pressable objects (for the bots): "Details Buy Button", "Details Skip Button",
// "Details Equip Button", "Details Close Button".
#include <functional>
#include <optional>
#include <string>

#include "config/StatConfig.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "worldmap/tutorial/MetagameTutorialHighlight.h"

namespace fern::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

class ButtonController;
class DinoUnitConfig;
class PlayerSaveData;
class RewardCardController;
class RootConfig;
class ShopDetailsBuyButton;
class ShopItemConfig;
class ShotConfig;

/// A stat as two bars on a common scale: the value now, and what the next level adds.
struct StatUpgradeBar {
    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* currentLabel = nullptr;
    engine::Text* bonusLabel = nullptr;
    engine::RectTransform* currentBar = nullptr;
    engine::RectTransform* increaseBar = nullptr;
    float fullWidth = 0.f;

    /// current and current + bonus as shares of max; the bonus label only when bonus > 0.
    void Show(const StatConfig* stat, int current, int bonus, int max);
};

class UpgradeDetailsDialog : public engine::Component {
public:
    /// Seconds the buy button ignores taps after a purchase.
    static constexpr float kBuyLockSeconds = 0.6f;
    /// Seconds the equip animation runs before the item is equipped.
    static constexpr float kEquipSeconds = 1.6666667f;

    enum class Subject { None, Dino, Shot, HeroStat };

    struct View {
        engine::Text* titleText = nullptr;
        engine::Text* levelText = nullptr;
        engine::Text* descriptionText = nullptr;
        engine::GameObject* cardHolder = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        /// Shown for hero stats in place of the card.
        engine::Image* statPicture = nullptr;
        StatUpgradeBar stat1;
        StatUpgradeBar stat2;
        ShopDetailsBuyButton* buyButton = nullptr;
        engine::GameObject* maxText = nullptr;
        engine::GameObject* disabledImage = nullptr;
        /// Why the buy button is grey or red ("Not enough cards", "Not enough coins").
        engine::Text* reasonText = nullptr;
        ShopDetailsBuyButton* skipButton = nullptr;
        engine::GameObject* timerPanel = nullptr;
        engine::Text* timerText = nullptr;
        ButtonController* equipButton = nullptr;
        engine::GameObject* itemPanel = nullptr;
        engine::Image* itemPortrait = nullptr;
        engine::Text* itemText = nullptr;
        engine::GameObject* upgradeParticles = nullptr;
        ButtonController* closeButton = nullptr;
    };
    struct Model {
        Subject subject = Subject::None;
        engine::Ref<DinoUnitConfig> dino;
        engine::Ref<ShotConfig> shot;
        StatConfig::Stat stat = StatConfig::Stat::Attack;
        engine::Ref<RootConfig> rootConfig;
        bool isShopUnlocked = false;
        std::function<void()> onClosed;
        /// Set by the window: the tutorial's arrow on the buy, skip, equip or close button.
        WindowTutorialHighlight tutorialHighlight;
    };

    View view;
    Model model;

    void Show(Model newModel);
    /// Redraws from the records (a save-data change, a finished training).
    void RefreshModel();
    void Close();
    bool IsShown() const;
    /// The skip item of the running training, refreshed with its falling price; none when idle.
    const engine::Ref<ShopItemConfig>& SkipItem() const { return skipItem; }
    /// Whether the equip animation is running.
    bool IsEquipping() const { return equipRemaining.has_value(); }
    /// Whether the buttons still ignore taps after a purchase.
    bool IsBuyLocked() const;
    /// The button the tutorial's highlight points at while it is shown and does what the step
    /// asks (buy and skip while they can buy, equip while it can equip); nullptr otherwise.
    engine::Button* TutorialTarget() const;

    void DoBuyUpgrade();
    void DoBuyTrainingSkip();
    void HandleEquipButtonClick();
    /// Ends the equip animation: sends EquipDinoItemEvent (once).
    void OnEquipAnimFinished();

    void Update() override;
    void OnDisable() override;

private:
    PlayerSaveData* Save() const;
    void Redraw();
    void RedrawDino();
    void RedrawShot();
    void RedrawHeroStat();
    /// The buy button's state from what the player lacks; the reason shown beside it.
    void ShowBuyButton(int coinCost, bool isMaxed, bool enoughCards, bool enoughCoins, bool isShown);
    /// The time left of the running training (none when idle), clamped to the training's
    /// length so a clock turned back or forward never shows more or less than is possible.
    void UpdateTrainingTimer();
    std::optional<std::pair<engine::DateTime, engine::DateTime>> TrainingSpan() const;
    void RefreshSkipButton();
    void ShowCard(const std::function<void(RewardCardController&)>& fill);

    engine::Ref<ShopItemConfig> skipItem;
    /// The full skip price of the level being trained: the most a skip may ever cost.
    int fullSkipCost = 0;
    std::optional<float> equipRemaining;
    float buyLockedUntil = -1.f;
    bool wasLockedLastFrame = false;
};

} // namespace fern
