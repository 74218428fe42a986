#pragma once
// The one card that shows a reward or a collectible everywhere in the game: a dino or shot card
// with its level bar, a coin or diamond card with the amount gained, a spell-booster card, a
// dino-item card with its rarity, and locked cards greyed out. A card is a view over a plain
// model: it sends nothing on the buses; a tap calls the model's callback.
//
// The card is built from its template, assets/templates/ui/reward-card.json (kTemplatePath),
// 300 x 420 canvas units at scale 1. Its tree:
//     "Reward Card"         this component, the tap area (Button) and the moves
//       "Card"              child 0: what is seen (the result screen hides it until it pops)
//         "Frame"           child 0
//         "Portrait"        child 1
//         "Gained"          child 2: the amount just gained, the item level and rarity
//         "Title", "Locked Text", "Equippable Item", "Level Bar" (CardLevelBarController),
//         "Upper Bar Position", "Lower Bar Position", "Tutorial Arrow"
//
// A card for a reward pack (what chests, the shop and the reward track hand out):
//
//     const engine::Template& recipe = templates.Get(RewardCardController::kTemplatePath);
//     RewardCardController& card = RewardCardController::Instantiate(
//         recipe, parentObject, pack, &save.dinos, &save.shots, /*showLevelBar*/ true, /*showTitle*/ true);
//     card.PlayCardChestOpenOutAnimation();
//
// A card filled by hand (the upgrade window's grid, locked dinos):
//
//     RewardCardController& card = RewardCardController::Create(recipe, parentObject);
//     RewardCardController::Model model;
//     model.title = dino.DinoTitle();
//     model.cardPortrait = dino.cardPortrait;
//     model.isLocked = !record.isUnlocked;
//     model.levelUpBar = RewardCardController::LevelUpBarStyle::Upper;
//     model.level = record.level; model.cardsCollected = 7; model.cardsRequired = 10;
//     model.onClickCallback = [&] { OpenDetails(dino); };
//     card.UpdateModel(model, /*animate*/ false);
//
// Place the card with its RectTransform (anchoredPosition) and scale it with its transform.
#include <functional>
#include <string>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "widgets/CardLevelBarController.h"

namespace fern::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

struct DinosSaveData;
class RewardPackConfig;
struct ShotsSaveData;

class RewardCardController : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "ui/reward-card.json";
    /// The card's size at scale 1, in canvas units.
    static constexpr float kWidth = 300.f;
    static constexpr float kHeight = 420.f;
    /// Seconds StartMoveToXAnim takes.
    static constexpr float kMoveToXSeconds = 1.0023333f;

    FERN_NESTED_ENUM(CardStyle, DinoOrShot, Coins, Diamonds, DinoItem)
    FERN_NESTED_ENUM(LevelUpBarStyle, None, Upper, Lower)

    struct View {
        engine::Text* cardTitle = nullptr;
        engine::GameObject* lockedText = nullptr;
        engine::Image* portraitImage = nullptr;
        engine::GameObject* equippableItemIcon = nullptr;
        CardLevelBarController* levelUpBar = nullptr;
        engine::Text* coinsGainedText = nullptr;
        engine::Text* diamondsGainedText = nullptr;
        engine::Text* cardsGainedText = nullptr;
        engine::RectTransform* lowerLevelUpBarPosition = nullptr;
        engine::RectTransform* upperLevelUpBarPosition = nullptr;
        /// The portrait's tint while locked (the card greys out).
        engine::Color lockedColor{0.32f, 0.32f, 0.36f, 1.f};
        engine::Button* button = nullptr;
        engine::GameObject* tutorialArrow = nullptr;
        engine::Text* dinoItemLevelText = nullptr;
        engine::GameObject* dinoItemRareText = nullptr;
        engine::GameObject* dinoItemEpicText = nullptr;
        engine::GameObject* dinoItemLegendaryText = nullptr;
        /// The card's frame; its picture tells coins, diamonds and items from unit cards.
        engine::Image* frameImage = nullptr;
        FERN_FIELDS(View, cardTitle, lockedText, portraitImage, equippableItemIcon, levelUpBar, coinsGainedText,
                    diamondsGainedText, cardsGainedText, lowerLevelUpBarPosition, upperLevelUpBarPosition,
                    lockedColor, button, tutorialArrow, dinoItemLevelText, dinoItemRareText, dinoItemEpicText,
                    dinoItemLegendaryText, frameImage)
    };

    struct Model {
        /// Empty hides the title.
        std::string title;
        engine::SpriteRef cardPortrait;
        CardStyle cardStyle = CardStyle::DinoOrShot;
        /// Cards, coins or diamonds just received.
        int cardsJustGained = 0;
        bool isLocked = false;
        bool isMaxed = false;
        /// The dino has a better item waiting to be equipped.
        bool hasEquippableItem = false;
        int dinoItemLevel = 0;
        LevelUpBarStyle levelUpBar = LevelUpBarStyle::None;
        int level = 1;
        int cardsCollected = 0;
        int cardsRequired = 0;
        std::function<void()> onClickCallback;
        bool showTutorialArrow = false;
    };

    View view;
    FERN_COMPONENT(RewardCardController, engine::Component, view)

    /// A card from `recipe` (the reward card template) under `parent`, not yet filled.
    static RewardCardController& Create(const engine::Template& recipe, engine::GameObject& parent);
    /// A card from `recipe` under `parent`, filled for `pack` (ModelFor) and drawn animated.
    /// The player's records may be null (a unit then shows level 1 and no cards).
    static RewardCardController& Instantiate(const engine::Template& recipe, engine::GameObject& parent,
                                             const RewardPackConfig& pack, const DinosSaveData* dinos,
                                             const ShotsSaveData* shots, bool showLevelBar, bool showTitle);
    /// What a card shows for `pack`. Throws GameError "unknown reward pack: <name> " for a pack
    /// class the card cannot show.
    static Model ModelFor(const RewardPackConfig& pack, const DinosSaveData* dinos, const ShotsSaveData* shots,
                          bool showLevelBar, bool showTitle);
    /// The text of a gained amount: "x3" cards, "+120" coins or diamonds.
    static std::string GainedText(CardStyle style, int amount);

    /// Stores the model and redraws; the level bar's cards run in when `animate`.
    void UpdateModel(Model model, bool animate);
    /// Redraws the stored model (not animated).
    void RefreshModel();
    const Model& model() const { return current; }
    /// The gained text shown now ("" when none is).
    std::string ShownGainedText() const;

    // The card's moves. Each works without a tweener too (it ends at once).
    /// "cardOut_Result": the card pops in where it stands.
    void PlayCardOverviewOutAnimation();
    /// "closeCard": the card shrinks away and is destroyed.
    void PlayCloseAnimation();
    /// "cardOut_OpenChest": the card grows out of its chest.
    void PlayCardChestOpenOutAnimation();
    void PlayUnlockScreenCardChestOpenOutAnimation();
    /// "ChestScreen_CardApperOverview": the card pops up in a chest's overview.
    void PlayUnlockChestOverviewCardAppearAnimation();
    /// "DinoItemDetails_Idle" / "DinoItemDetails_Equip": an item card at rest, or equipped.
    void Play_DinoItemDetails_Idle_Animation();
    void Play_DinoItemDetails_Equip_Animation();
    /// Slides the card's anchored x to `targetX` in kMoveToXSeconds.
    void StartMoveToXAnim(float targetX);

    void Awake() override;

private:
    void Redraw(bool animate);
    void OnClicked();
    engine::GameObject* Card();

    Model current;
    bool hasModel = false;
};

} // namespace fern
