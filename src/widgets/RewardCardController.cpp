#include "widgets/RewardCardController.h"

#include <utility>

#include "config/LocalizedString.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/DinoSaveData.h"
#include "save/DinosSaveData.h"
#include "save/ShotSaveData.h"
#include "save/ShotsSaveData.h"
#include "widgets/UiMotion.h"

namespace fern {

FERN_COMPONENT_IMPL(RewardCardController)

namespace {

/// The bar's cards run in one second after the card is drawn, once it has popped in.
constexpr float kLevelBarDelay = 1.f;

void Show(engine::GameObject* object, bool isShown) {
    if (object && object->activeSelf() != isShown) object->SetActive(isShown);
}

void Show(engine::Component* component, bool isShown) {
    if (component) Show(&component->gameObject(), isShown);
}

/// Frames by kind, so that a row of cards reads at a glance.
engine::SpriteRef FrameFor(RewardCardController::CardStyle style) {
    using Style = RewardCardController::CardStyle;
    switch (style) {
    case Style::Coins: return {"ui/result/card_frame_gold.svg"};
    case Style::Diamonds: return {"ui/result/card_frame_blue.svg"};
    case Style::DinoOrShot:
    case Style::DinoItem: break;
    }
    return {"ui/result/card_frame.svg"};
}

/// A unit card's progress: level, cards towards the next level-up (unclaimed cards are still
/// on their way in), the cards that level-up asks and whether there is none.
void FillProgress(RewardCardController::Model& model, int level, int collected, int unclaimed,
                  const LevelUpgradeCostsConfig* costs) {
    model.level = level;
    model.cardsCollected = collected - unclaimed;
    if (costs) {
        model.cardsRequired = costs->GetCurrentCost(level).cardCost;
        model.isMaxed = costs->IsMaxLevel(level);
    } else {
        model.cardsRequired = 0;
        model.isMaxed = true;
    }
}

} // namespace

RewardCardController& RewardCardController::Create(const engine::Template& recipe, engine::GameObject& parent) {
    engine::GameObject& object = parent.scene().Instantiate(recipe, &parent.transform());
    auto* card = object.GetComponent<RewardCardController>();
    if (!card) throw engine::GameError("the reward card template has no RewardCardController");
    return *card;
}

RewardCardController& RewardCardController::Instantiate(const engine::Template& recipe, engine::GameObject& parent,
                                                        const RewardPackConfig& pack, const DinosSaveData* dinos,
                                                        const ShotsSaveData* shots, bool showLevelBar,
                                                        bool showTitle) {
    Model model = ModelFor(pack, dinos, shots, showLevelBar, showTitle);
    RewardCardController& card = Create(recipe, parent);
    card.UpdateModel(std::move(model), true);
    return card;
}

RewardCardController::Model RewardCardController::ModelFor(const RewardPackConfig& pack, const DinosSaveData* dinos,
                                                           const ShotsSaveData* shots, bool showLevelBar,
                                                           bool showTitle) {
    Model model;
    model.title = showTitle ? pack.GetTitle() : std::string();
    model.cardPortrait = pack.GetPortrait();
    model.cardsJustGained = pack.amount;
    bool canShowLevelBar = false;

    if (const auto* dinoPack = dynamic_cast<const DinoPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::DinoOrShot;
        if (dinoPack->dino) {
            const DinoUnitConfig& dino = *dinoPack->dino;
            DinoSaveData record = dinos ? dinos->GetDino(dino) : DinoSaveData{};
            if (showTitle) model.title = dino.GetPossiblySkinnedDinoTitle(record);
            model.cardPortrait = dino.GetPossiblySkinnedCardPortrait(record);
            // A level being trained counts: the next cards go towards the level after it.
            FillProgress(model, record.LevelWithTraining(), record.collectedCards, record.unclaimedCards,
                         dino.upgrade.costs.get());
            model.level = record.LevelWithoutTraining();
            canShowLevelBar = true;
        }
    } else if (const auto* shotPack = dynamic_cast<const ShotPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::DinoOrShot;
        if (shotPack->shot) {
            const ShotConfig& shot = *shotPack->shot;
            ShotSaveData record = shots ? shots->GetShotSaveData(shot) : ShotSaveData{};
            FillProgress(model, record.level, record.collectedCards, record.unclaimedCards, shot.upgrade.costs.get());
            canShowLevelBar = true;
        }
    } else if (dynamic_cast<const PremiumSkinPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::DinoOrShot;
        model.cardsJustGained = 0;
        model.level = 0;
    } else if (dynamic_cast<const SpellBoosterPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::DinoOrShot;
    } else if (dynamic_cast<const CoinPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::Coins;
        if (showTitle && model.title.empty()) model.title = Loc::Text("result", "card.coins");
        if (model.cardPortrait.IsEmpty()) model.cardPortrait = {"ui/result/coins.svg"};
    } else if (dynamic_cast<const DiamondPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::Diamonds;
        if (showTitle && model.title.empty()) model.title = Loc::Text("result", "card.diamonds");
        if (model.cardPortrait.IsEmpty()) model.cardPortrait = {"ui/result/diamonds.svg"};
    } else if (const auto* itemPack = dynamic_cast<const DinoItemPackConfig*>(&pack)) {
        model.cardStyle = CardStyle::DinoItem;
        model.dinoItemLevel = itemPack->level;
        if (showTitle && model.title.empty()) model.title = "Dino Item";
    } else {
        throw engine::GameError("unknown reward pack: " + pack.name + " ");
    }
    if (model.cardPortrait.IsEmpty()) model.cardPortrait = {"ui/result/card_unknown.svg"};
    model.levelUpBar = showLevelBar && canShowLevelBar ? LevelUpBarStyle::Lower : LevelUpBarStyle::None;
    return model;
}

std::string RewardCardController::GainedText(CardStyle style, int amount) {
    std::string number = std::to_string(amount);
    return style == CardStyle::DinoOrShot ? "x" + number : "+" + number;
}

void RewardCardController::Awake() {
    if (view.button) view.button->onClick.Add([this] { OnClicked(); }, this);
}

void RewardCardController::OnClicked() {
    // A copy: the callback may refill or destroy this card.
    std::function<void()> callback = current.onClickCallback;
    if (callback) callback();
}

void RewardCardController::UpdateModel(Model model, bool animate) {
    current = std::move(model);
    hasModel = true;
    Redraw(animate);
}

void RewardCardController::RefreshModel() {
    if (hasModel) Redraw(false);
}

void RewardCardController::Redraw(bool animate) {
    const Model& model = current;
    if (view.button) view.button->interactable = !model.isLocked;
    Show(view.tutorialArrow, model.showTutorialArrow);

    for (engine::Component* text : {static_cast<engine::Component*>(view.coinsGainedText),
                                    static_cast<engine::Component*>(view.diamondsGainedText),
                                    static_cast<engine::Component*>(view.cardsGainedText),
                                    static_cast<engine::Component*>(view.dinoItemLevelText)})
        Show(text, false);
    for (engine::GameObject* rarity : {view.dinoItemRareText, view.dinoItemEpicText, view.dinoItemLegendaryText})
        Show(rarity, false);
    Show(view.equippableItemIcon, model.hasEquippableItem);

    if (model.cardStyle == CardStyle::DinoItem) {
        if (view.dinoItemLevelText) {
            view.dinoItemLevelText->text = std::to_string(DinoItemPackConfig::GetRaritySubLevelFromLevel(model.dinoItemLevel));
            Show(view.dinoItemLevelText, true);
        }
        switch (DinoItemPackConfig::GetRarityFromLevel(model.dinoItemLevel)) {
        case DinoItemPackConfig::Rarity::Rare: Show(view.dinoItemRareText, true); break;
        case DinoItemPackConfig::Rarity::Epic: Show(view.dinoItemEpicText, true); break;
        case DinoItemPackConfig::Rarity::Legendary: Show(view.dinoItemLegendaryText, true); break;
        }
    } else if (model.cardsJustGained > 0 && !model.isLocked) {
        engine::Text* gained = model.cardStyle == CardStyle::Diamonds ? view.diamondsGainedText
                               : model.cardStyle == CardStyle::Coins  ? view.coinsGainedText
                                                                      : view.cardsGainedText;
        if (gained) {
            gained->text = GainedText(model.cardStyle, model.cardsJustGained);
            Show(gained, true);
        }
    }

    if (view.frameImage) view.frameImage->sprite = FrameFor(model.cardStyle);
    if (view.portraitImage) {
        view.portraitImage->sprite = model.cardPortrait;
        view.portraitImage->color = model.isLocked ? view.lockedColor : engine::Color{1.f, 1.f, 1.f, 1.f};
    }
    if (view.cardTitle) {
        view.cardTitle->text = model.title;
        Show(view.cardTitle, !model.isLocked && !model.title.empty());
    }
    Show(view.lockedText, model.isLocked);

    bool showsBar = model.levelUpBar != LevelUpBarStyle::None && !model.isLocked;
    if (view.levelUpBar) {
        Show(view.levelUpBar, showsBar);
        if (showsBar) {
            engine::RectTransform* place = model.levelUpBar == LevelUpBarStyle::Lower ? view.lowerLevelUpBarPosition
                                                                                     : view.upperLevelUpBarPosition;
            if (place)
                engine::RectTransform::Of(view.levelUpBar->gameObject()).anchoredPosition = place->anchoredPosition;
            CardLevelBarController::Model bar;
            bar.level = model.level;
            bar.cardsCollected = model.cardsCollected;
            bar.cardsRequired = model.cardsRequired;
            bar.cardsJustGained = model.cardsJustGained;
            bar.isMaxed = model.isMaxed;
            view.levelUpBar->UpdateModel(bar, animate, kLevelBarDelay);
        }
    }
}

std::string RewardCardController::ShownGainedText() const {
    for (const engine::Text* text : {view.coinsGainedText, view.diamondsGainedText, view.cardsGainedText})
        if (text && text->gameObject().ActiveInHierarchy()) return text->text;
    return {};
}

engine::GameObject* RewardCardController::Card() {
    if (transform().childCount() == 0) return nullptr;
    return &transform().GetChild(0).gameObject();
}

void RewardCardController::PlayCardOverviewOutAnimation() {
    engine::GameObject* card = Card();
    if (!card) return;
    card->SetActive(true);
    UiMotion::Pop(*card, 0.2f, 0.3f);
}

void RewardCardController::PlayCloseAnimation() {
    engine::GameObject* self = &gameObject();
    UiMotion::ScaleTo(*self, 0.f, 0.25f, [self] { engine::Object::Destroy(self); });
}

void RewardCardController::PlayCardChestOpenOutAnimation() {
    if (engine::GameObject* card = Card()) card->SetActive(true);
    UiMotion::Pop(gameObject(), 0.25f, 0.45f);
}

void RewardCardController::PlayUnlockScreenCardChestOpenOutAnimation() { PlayCardChestOpenOutAnimation(); }

void RewardCardController::PlayUnlockChestOverviewCardAppearAnimation() {
    if (engine::GameObject* card = Card()) {
        card->SetActive(true);
        UiMotion::Pop(*card, 0.6f, 0.3f);
    }
}

void RewardCardController::Play_DinoItemDetails_Idle_Animation() {
    if (engine::GameObject* card = Card()) card->SetActive(true);
}

void RewardCardController::Play_DinoItemDetails_Equip_Animation() {
    if (engine::GameObject* card = Card()) {
        card->SetActive(true);
        UiMotion::Pop(*card, 1.25f, 0.4f);
    }
}

void RewardCardController::StartMoveToXAnim(float targetX) { UiMotion::MoveToX(gameObject(), targetX, kMoveToXSeconds); }

} // namespace fern
