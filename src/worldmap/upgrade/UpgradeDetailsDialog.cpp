#include "worldmap/upgrade/UpgradeDetailsDialog.h"

#include <algorithm>
#include <cmath>

#include "battle_ui/ButtonController.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LocalizedString.h"
#include "config/RewardPackConfig.h"
#include "config/RootConfig.h"
#include "config/ShopItemConfig.h"
#include "config/ShotConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/MetagameTutorialTrigger.h"
#include "metagame/ShopRules.h"
#include "metagame/TrainingSkipOffer.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"
#include "widgets/RewardCardController.h"
#include "widgets/UiMotion.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"

namespace fern {

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) SetShown(&component->gameObject(), shown);
}

std::string RarityName(int itemLevel) {
    switch (DinoItemPackConfig::GetRarityFromLevel(itemLevel)) {
    case DinoItemPackConfig::Rarity::Rare: return Loc::Text("upgrade", "item.rare");
    case DinoItemPackConfig::Rarity::Epic: return Loc::Text("upgrade", "item.epic");
    case DinoItemPackConfig::Rarity::Legendary: return Loc::Text("upgrade", "item.legendary");
    }
    return {};
}

} // namespace

void StatUpgradeBar::Show(const StatConfig* stat, int current, int bonus, int max) {
    SetShown(root, stat != nullptr);
    if (!stat) return;
    if (icon) icon->sprite = stat->icon;
    if (nameLabel) nameLabel->text = stat->UiName();
    const float scale = max > 0 ? fullWidth / static_cast<float>(max) : 0.f;
    if (currentBar) currentBar->sizeDelta.x = static_cast<float>(std::clamp(current, 0, std::max(max, 0))) * scale;
    if (increaseBar) increaseBar->sizeDelta.x = static_cast<float>(std::clamp(current + bonus, 0, std::max(max, 0))) * scale;
    if (currentLabel) currentLabel->text = std::to_string(current);
    if (bonusLabel) {
        bonusLabel->text = RewardCardController::GainedText(RewardCardController::CardStyle::Coins, bonus);
        SetShown(bonusLabel, bonus > 0);
    }
}

PlayerSaveData* UpgradeDetailsDialog::Save() const {
    return model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr;
}

bool UpgradeDetailsDialog::IsShown() const { return gameObject().activeSelf(); }

bool UpgradeDetailsDialog::IsBuyLocked() const { return engine::Time::unscaledTime() < buyLockedUntil; }

void UpgradeDetailsDialog::Show(Model newModel) {
    model = std::move(newModel);
    skipItem = nullptr;
    equipRemaining.reset();
    buyLockedUntil = -1.f;
    gameObject().SetActive(true);
    if (view.closeButton) view.closeButton->Init([this] { Close(); });
    Redraw();
}

void UpgradeDetailsDialog::RefreshModel() {
    if (IsShown()) Redraw();
}

void UpgradeDetailsDialog::Close() {
    if (!IsShown()) return;
    gameObject().SetActive(false);  // an equip in progress is finished by OnDisable
    std::function<void()> closed = model.onClosed;
    if (closed) closed();
}

engine::Button* UpgradeDetailsDialog::TutorialTarget() const {
    if (!IsShown()) return nullptr;
    auto buyable = [](ShopDetailsBuyButton* button) -> engine::Button* {
        // A button that leads to the shop (or cannot buy) is not what the step asks for.
        if (!button || button->model.buttonState != BuyButtonState::Active) return nullptr;
        return button->view.buyButton ? button->view.buyButton->TapTarget() : nullptr;
    };
    switch (model.tutorialHighlight.highlight) {
    case MetagameTutorialHighlight::UpgradeBuy: return buyable(view.buyButton);
    case MetagameTutorialHighlight::UpgradeSkip: return model.subject == Subject::Dino ? buyable(view.skipButton) : nullptr;
    case MetagameTutorialHighlight::UpgradeEquipItem:
        return view.equipButton && !IsEquipping() ? view.equipButton->TapTarget() : nullptr;
    case MetagameTutorialHighlight::UpgradeDetailsClose: return view.closeButton ? view.closeButton->TapTarget() : nullptr;
    default: return nullptr;
    }
}

void UpgradeDetailsDialog::Redraw() {
    PlayerSaveData* save = Save();
    if (!save) return;
    if (view.closeButton) {
        ButtonController::Model close = view.closeButton->model;
        close.highlightModel = model.tutorialHighlight.ArrowOn(MetagameTutorialHighlight::UpgradeDetailsClose);
        view.closeButton->UpdateModel(std::move(close));
    }
    SetShown(view.timerPanel, false);
    SetShown(view.skipButton, false);
    SetShown(view.equipButton, false);
    SetShown(view.itemPanel, false);
    SetShown(view.upgradeParticles, false);
    switch (model.subject) {
    case Subject::Dino: RedrawDino(); break;
    case Subject::Shot: RedrawShot(); break;
    case Subject::HeroStat: RedrawHeroStat(); break;
    case Subject::None: break;
    }
}

void UpgradeDetailsDialog::ShowCard(const std::function<void(RewardCardController&)>& fill) {
    if (!view.cardHolder) return;
    SetShown(view.cardHolder, true);
    SetShown(view.statPicture, false);
    engine::Transform& holder = view.cardHolder->transform();
    RewardCardController* card = holder.childCount() > 0 ? holder.GetChild(0).gameObject().GetComponent<RewardCardController>() : nullptr;
    if (!card && view.rewardCardTemplate) card = &RewardCardController::Create(*view.rewardCardTemplate, *view.cardHolder);
    if (card) fill(*card);
}

void UpgradeDetailsDialog::ShowBuyButton(int coinCost, bool isMaxed, bool enoughCards, bool enoughCoins, bool isShown) {
    SetShown(view.maxText, isShown && isMaxed);
    const bool locked = engine::Time::unscaledTime() < buyLockedUntil;
    BuyButtonState state = BuyButtonState::Active;
    std::string reason;
    if (isMaxed || !enoughCards) {
        state = BuyButtonState::Inactive;
        if (!isMaxed) reason = Loc::Text("upgrade", "reason.cards");
    } else if (!enoughCoins) {
        state = model.isShopUnlocked ? BuyButtonState::GotoShop : BuyButtonState::Inactive;
        reason = Loc::Text("upgrade", "reason.coins");
    }
    if (locked && state == BuyButtonState::Active) state = BuyButtonState::Inactive;
    if (view.reasonText) {
        view.reasonText->text = reason;
        SetShown(view.reasonText, isShown && !reason.empty());
    }
    // A maxed unit shows the grey plate with the max label; otherwise the button shows its
    // price, grey while it cannot buy, red while it leads to the shop for coins.
    const bool showsButton = isShown && !isMaxed;
    SetShown(view.disabledImage, isShown && isMaxed);
    SetShown(view.buyButton, showsButton);
    if (!view.buyButton) return;
    ShopDetailsBuyButton::Model buy;
    buy.buttonState = state;
    buy.currency = ShopCurrency::Coins;
    buy.localizedPrice = std::to_string(coinCost);
    buy.onBuy = [this] { DoBuyUpgrade(); };
    buy.onGotoShop = [this] { Close(); };
    buy.highlightModel = model.tutorialHighlight.ArrowOn(MetagameTutorialHighlight::UpgradeBuy, showsButton && !IsEquipping());
    view.buyButton->UpdateModel(std::move(buy));
}

void UpgradeDetailsDialog::RedrawDino() {
    PlayerSaveData& save = *Save();
    if (!model.dino) return;
    const DinoUnitConfig& dino = *model.dino;
    DinoSaveData& record = save.dinos.GetOrCreateDino(dino);
    const DinoUnitConfig& skinned = dino.AsSkinnedDino(record);
    const LevelUpgradeCostsConfig* costs = dino.upgrade.costs.get();
    const int level = record.LevelWithoutTraining();
    const int levelWithTraining = record.LevelWithTraining();
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(costs, levelWithTraining);
    const bool isMaxed = !costs || costs->IsMaxLevel(levelWithTraining);
    const bool training = record.HasTrainingTimerStarted();
    const bool canEquip = record.CanEquipItem();

    const std::string title = dino.GetPossiblySkinnedDinoTitle(record);
    if (view.titleText) view.titleText->text = title;
    if (view.levelText) view.levelText->text = Loc::Format("upgrade", "level", {std::to_string(level)});
    if (view.descriptionText) view.descriptionText->text = skinned.DinoDescriptionUpgrade();
    ShowCard([&](RewardCardController& card) {
        RewardCardController::Model cardModel;
        // The card's name plate is part of its frame: left empty it looks unfinished.
        cardModel.title = title;
        cardModel.cardPortrait = dino.GetPossiblySkinnedCardPortrait(record);
        cardModel.levelUpBar = RewardCardController::LevelUpBarStyle::Lower;
        cardModel.level = levelWithTraining;
        cardModel.cardsCollected = record.collectedCards;
        cardModel.cardsRequired = cost.cardCost;
        cardModel.isMaxed = isMaxed;
        cardModel.hasEquippableItem = canEquip;
        card.UpdateModel(std::move(cardModel), false);
    });

    const std::vector<engine::Ref<StatConfig>>& stats = skinned.upgrade.stats;
    StatUpgradeBar* bars[] = {&view.stat1, &view.stat2};
    for (std::size_t i = 0; i < 2; ++i) {
        const StatConfig* stat = i < stats.size() ? stats[i].get() : nullptr;
        if (stat)
            bars[i]->Show(stat, stat->GetValue(level, skinned), isMaxed ? 0 : stat->GetBonus(level, skinned), stat->GetMaxValue(skinned));
        else
            bars[i]->Show(nullptr, 0, 0, 0);
    }

    const bool equipping = IsEquipping();
    SetShown(view.equipButton, canEquip || equipping);
    if (view.equipButton) {
        ButtonController::Model equip = view.equipButton->model;
        equip.onClick = [this] { HandleEquipButtonClick(); };
        equip.overrideInteractable = true;
        equip.isInteractable = canEquip && !equipping;
        equip.highlightModel = model.tutorialHighlight.ArrowOn(MetagameTutorialHighlight::UpgradeEquipItem, canEquip && !equipping);
        view.equipButton->UpdateModel(std::move(equip));
    }
    const int shownItemLevel = canEquip ? record.aquiredItemLevel : record.equippedItemLevel;
    SetShown(view.itemPanel, shownItemLevel > 0);
    if (shownItemLevel > 0) {
        if (view.itemPortrait) view.itemPortrait->sprite = DinoItemPackConfig::GetPortraitByItemLevel(skinned, shownItemLevel);
        if (view.itemText)
            view.itemText->text = Loc::Format(
                "upgrade", canEquip ? "item.new" : "item.equipped",
                {RarityName(shownItemLevel), std::to_string(DinoItemPackConfig::GetRaritySubLevelFromLevel(shownItemLevel))});
    }

    ShowBuyButton(cost.coinCost, isMaxed, record.CanAffordCards(dino), record.CanAffordCoins(dino, save.currency),
                  !canEquip && !equipping && !training);
    if (training && !canEquip) {
        if (!skipItem) {
            auto item = std::make_shared<SkipDinoTrainingTimerShopItemConfig>();
            item->dinoUnitConfig = model.dino;
            skipItem = item;
        }
        fullSkipCost = UpgradeCosts::CostAt(costs, level).skipCost;
    } else {
        skipItem = nullptr;
    }
    UpdateTrainingTimer();
}

void UpgradeDetailsDialog::RedrawShot() {
    PlayerSaveData& save = *Save();
    if (!model.shot) return;
    const ShotConfig& shot = *model.shot;
    ShotSaveData& record = save.shots.GetOrCreateShot(shot);
    const LevelUpgradeCostsConfig* costs = shot.upgrade.costs.get();
    const int level = record.level;
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(costs, level);
    const bool isMaxed = !costs || costs->IsMaxLevel(level);
    const std::string title = shot.ShotTitle();
    if (view.titleText) view.titleText->text = title;
    if (view.levelText) view.levelText->text = Loc::Format("upgrade", "level", {std::to_string(level)});
    if (view.descriptionText) view.descriptionText->text = shot.ShotDescription();
    ShowCard([&](RewardCardController& card) {
        RewardCardController::Model cardModel;
        cardModel.title = title;
        cardModel.cardPortrait = shot.cardPortrait;
        cardModel.levelUpBar = RewardCardController::LevelUpBarStyle::Lower;
        cardModel.level = level;
        cardModel.cardsCollected = record.collectedCards;
        cardModel.cardsRequired = cost.cardCost;
        cardModel.isMaxed = isMaxed;
        card.UpdateModel(std::move(cardModel), false);
    });
    const std::vector<engine::Ref<StatConfig>>& stats = shot.upgrade.stats;
    StatUpgradeBar* bars[] = {&view.stat1, &view.stat2};
    for (std::size_t i = 0; i < 2; ++i) {
        const StatConfig* stat = i < stats.size() ? stats[i].get() : nullptr;
        if (stat)
            bars[i]->Show(stat, stat->GetValue(level, shot), isMaxed ? 0 : stat->GetBonus(level, shot), stat->GetMaxValue(shot));
        else
            bars[i]->Show(nullptr, 0, 0, 0);
    }
    skipItem = nullptr;
    ShowBuyButton(cost.coinCost, isMaxed, record.CanAffordCards(shot), record.CanAffordCoins(shot, save.currency), true);
}

void UpgradeDetailsDialog::RedrawHeroStat() {
    PlayerSaveData& save = *Save();
    const HeroUnitConfig* hero = model.rootConfig && model.rootConfig->game ? model.rootConfig->game->hero.get() : nullptr;
    const engine::Ref<StatConfig> statRef = hero ? hero->FindStatConfig(model.stat) : nullptr;
    if (!hero || !statRef) return;
    const StatConfig& stat = *statRef;
    const int level = save.hero.GetLevel(model.stat);
    const bool training = save.hero.HasTrainingTimerStarted(model.stat);
    const int levelWithTraining = training ? level + 1 : level;
    const LevelUpgradeCostsConfig* costs = hero->upgrade.costs.get();
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(costs, level);
    const bool isMaxed = save.hero.IsMaxed(stat) || levelWithTraining >= stat.GetMaxLevel();
    if (view.titleText) view.titleText->text = stat.UiName();
    if (view.levelText) view.levelText->text = Loc::Format("upgrade", "level", {std::to_string(level)});
    if (view.descriptionText) view.descriptionText->text = Loc::Text("upgrade", "hero.description");
    SetShown(view.cardHolder, false);
    SetShown(view.statPicture, true);
    if (view.statPicture) view.statPicture->sprite = stat.icon;
    view.stat1.Show(&stat, stat.GetValue(level, *hero), save.hero.IsMaxed(stat) ? 0 : stat.GetBonus(level, *hero), stat.GetMaxValue(*hero));
    view.stat2.Show(nullptr, 0, 0, 0);
    ShowBuyButton(cost.coinCost, isMaxed, true, save.hero.CanUpgradeStat(*hero, stat, save.currency), !training);
    if (training) {
        if (!skipItem) {
            auto item = std::make_shared<SkipHeroStatTrainingTimerShopItem>();
            item->statConfig = statRef;
            skipItem = item;
        }
        fullSkipCost = cost.skipCost;
    } else {
        skipItem = nullptr;
    }
    UpdateTrainingTimer();
}

std::optional<std::pair<engine::DateTime, engine::DateTime>> UpgradeDetailsDialog::TrainingSpan() const {
    PlayerSaveData* save = Save();
    if (!save) return std::nullopt;
    if (model.subject == Subject::Dino && model.dino) {
        DinoSaveData* record = save->dinos.FindDinoByName(model.dino->name);
        if (!record || !record->HasTrainingTimerStarted()) return std::nullopt;
        std::optional<engine::DateTime> start = record->GetTrainingTimerStartedTime();
        std::optional<engine::DateTime> end = record->GetTrainingFinishedTime(*model.dino);
        if (start && end) return std::make_pair(*start, *end);
    } else if (model.subject == Subject::HeroStat) {
        const HeroUnitConfig* hero = model.rootConfig->game ? model.rootConfig->game->hero.get() : nullptr;
        if (!hero || !save->hero.HasTrainingTimerStarted(model.stat)) return std::nullopt;
        std::optional<engine::DateTime> start = save->hero.GetTrainingTimerStartedTime(model.stat);
        std::optional<engine::DateTime> end = save->hero.GetTrainingFinishedTime(*hero, model.stat);
        if (start && end) return std::make_pair(*start, *end);
    }
    return std::nullopt;
}

void UpgradeDetailsDialog::UpdateTrainingTimer() {
    const auto span = skipItem ? TrainingSpan() : std::nullopt;
    SetShown(view.timerPanel, span.has_value());
    SetShown(view.skipButton, span.has_value());
    if (!span || !model.rootConfig || !model.rootConfig->timeService) return;
    const TimeService& time = *model.rootConfig->timeService;
    const double length = (span->second - span->first).TotalSeconds();
    const double left = (span->second - time.GetLocalTime()).TotalSeconds();
    // A clock turned back would show more than the whole training, one turned forward a
    // negative time: the text stays within the training's length.
    const int seconds = static_cast<int>(std::clamp(std::ceil(left), 0.0, std::max(0.0, std::ceil(length))));
    const int d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    std::string text;
    if (d > 0) text += std::to_string(d) + Loc::Text("upgrade", "timer.days") + " ";
    if (d > 0 || h > 0) text += std::to_string(h) + Loc::Text("upgrade", "timer.hours") + " ";
    text += std::to_string(m) + Loc::Text("upgrade", "timer.minutes") + " " + std::to_string(s) + Loc::Text("upgrade", "timer.seconds");
    if (view.timerText) view.timerText->text = text;
    RefreshSkipButton();
}

void UpgradeDetailsDialog::RefreshSkipButton() {
    PlayerSaveData* save = Save();
    if (!skipItem || !save || !view.skipButton || !model.rootConfig->timeService) return;
    const TimeService& time = *model.rootConfig->timeService;
    TrainingSkipOffer offer;
    if (auto* dinoSkip = dynamic_cast<SkipDinoTrainingTimerShopItemConfig*>(skipItem.get()); dinoSkip && model.dino)
        offer = TrainingSkipOffer::ForDino(*model.dino, save->dinos.GetOrCreateDino(*model.dino), time);
    else if (auto* statSkip = dynamic_cast<SkipHeroStatTrainingTimerShopItem*>(skipItem.get()); statSkip && statSkip->statConfig)
        offer = TrainingSkipOffer::ForHeroStat(*model.rootConfig->game->hero, save->hero, *statSkip->statConfig, time);
    // A clock turned back makes the elapsed share negative; the skip never costs more than
    // the level's full skip price.
    if (offer.currency == ShopCurrency::Diamonds && fullSkipCost > 0) offer.price = std::min(offer.price, fullSkipCost);
    skipItem->name = offer.name;
    skipItem->currency = offer.currency;
    skipItem->cost = offer.price;
    ShopDetailsBuyButton::Model skip = ShopDetailsBuyButton::ForItem(skipItem.get(), &save->currency, true);
    if (engine::Time::unscaledTime() < buyLockedUntil && skip.buttonState == BuyButtonState::Active) skip.buttonState = BuyButtonState::Inactive;
    skip.onBuy = [this] { DoBuyTrainingSkip(); };
    skip.highlightModel = model.tutorialHighlight.ArrowOn(MetagameTutorialHighlight::UpgradeSkip, model.subject == Subject::Dino);
    view.skipButton->UpdateModel(std::move(skip));
}

void UpgradeDetailsDialog::DoBuyUpgrade() {
    buyLockedUntil = engine::Time::unscaledTime() + kBuyLockSeconds;
    wasLockedLastFrame = true;
    switch (model.subject) {
    case Subject::Dino: MetagameEvents::StartTrainingDino(model.dino); break;
    case Subject::Shot:
        MetagameEvents::LevelUpShot(model.shot);
        if (view.upgradeParticles) {
            SetShown(view.upgradeParticles, true);
            UiMotion::Pop(*view.upgradeParticles, 0.3f, 0.4f);
        }
        break;
    case Subject::HeroStat: {
        const HeroUnitConfig* hero = model.rootConfig->game ? model.rootConfig->game->hero.get() : nullptr;
        if (hero) MetagameEvents::StartTrainingHeroStat(hero->FindStatConfig(model.stat));
        break;
    }
    case Subject::None: break;
    }
    RefreshModel();
}

void UpgradeDetailsDialog::DoBuyTrainingSkip() {
    if (!skipItem) return;
    buyLockedUntil = engine::Time::unscaledTime() + kBuyLockSeconds;
    wasLockedLastFrame = true;
    // The item is a copy: the price bought is the one shown, whatever the timer does next.
    engine::Ref<ShopItemConfig> bought = skipItem;
    MetagameEvents::BuyShopItem(bought, std::nullopt);
    RefreshModel();
}

void UpgradeDetailsDialog::HandleEquipButtonClick() {
    if (IsEquipping() || !model.dino) return;
    PlayerSaveData* save = Save();
    if (!save || !save->dinos.CanEquipItem(*model.dino)) return;
    equipRemaining = kEquipSeconds;
    if (view.itemPanel) UiMotion::Pop(*view.itemPanel, 0.6f, 0.5f);
    MetagameEvents::TutorialTrigger(MetagameTutorialTrigger::UpgradeMenuSpittyEquiped);
    RefreshModel();
}

void UpgradeDetailsDialog::OnEquipAnimFinished() {
    if (!equipRemaining) return;
    equipRemaining.reset();
    MetagameEvents::EquipDinoItem(model.dino);
}

void UpgradeDetailsDialog::Update() {
    if (equipRemaining) {
        *equipRemaining -= engine::Time::deltaTime();
        if (*equipRemaining <= 0.f) OnEquipAnimFinished();
    }
    const bool locked = engine::Time::unscaledTime() < buyLockedUntil;
    if (wasLockedLastFrame && !locked) {
        wasLockedLastFrame = false;
        Redraw();
        return;
    }
    if (skipItem) UpdateTrainingTimer();
}

void UpgradeDetailsDialog::OnDisable() {
    // Closed during the equip animation: the item is equipped all the same.
    OnEquipAnimFinished();
}

} // namespace fern
