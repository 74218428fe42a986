#include "worldmap/upgrade/UpgradeWindow.h"

#include "battle_ui/ButtonController.h"
#include "common/events/MetagameEventService.h"
#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LocalizedString.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "metagame/MetagameTutorialTrigger.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"
#include "widgets/RewardCardController.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"

namespace fern {

namespace {

const char* kSelectedTabSprite = "ui/result/button_green.svg";
const char* kTabSprite = "ui/result/button_blue.svg";

void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void UpgradeWindow::Awake() {
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void UpgradeWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

PlayerSaveData* UpgradeWindow::Save() const { return model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr; }

void UpgradeWindow::OnOpening() {
    WindowController::OnOpening();
    RefreshModel();
}

void UpgradeWindow::UpdateModel(Model newModel, bool animated) {
    (void)animated;
    model = std::move(newModel);
    PlayerSaveData* save = Save();
    if (!save) return;
    const WindowTutorialHighlight& tutorial = model.tutorialHighlight;
    if (auto* close = view.closeButton ? view.closeButton->GetComponent<ButtonController>() : nullptr) {
        ButtonController::Model button = close->model;
        button.highlightModel = tutorial.ArrowOn(MetagameTutorialHighlight::UpgradeClose);
        close->UpdateModel(std::move(button));
    }
    UpdateTabButton(view.heroTabButton, model.selectedTab == Tab::Hero, 0, {}, [this] { ChangeTab(Tab::Hero); });
    UpdateTabButton(view.dinosTabButton, model.selectedTab == Tab::Dinos, save->dinos.CountUpgradeNotifications(),
                    tutorial.ArrowOn(MetagameTutorialHighlight::UpgradeDinoTab), [this] {
                        ChangeTab(Tab::Dinos);
                        MetagameEvents::TutorialTrigger(MetagameTutorialTrigger::UpgradeMenuDinoTabOpened);
                    });
    UpdateTabButton(view.shotsTabButton, model.selectedTab == Tab::Shots, save->shots.CountUpgradeNotifications(), {},
                    [this] { ChangeTab(Tab::Shots); });
    SetShown(view.heroTab, model.selectedTab == Tab::Hero);
    SetShown(view.dinosTab, model.selectedTab == Tab::Dinos);
    SetShown(view.shotsTab, model.selectedTab == Tab::Shots);
    UpdateHeroTab();
    UpdateDinosTab();
    UpdateShotsTab();
    if (view.detailsDialog) {
        view.detailsDialog->model.tutorialHighlight = tutorial;
        view.detailsDialog->RefreshModel();
    }
}

void UpgradeWindow::SetTutorialHighlight(WindowTutorialHighlight highlight) {
    // Every map step's highlight comes by; the window redraws only for a change.
    const WindowTutorialHighlight& current = model.tutorialHighlight;
    if (current.highlight == highlight.highlight && current.dontBlockOtherInput == highlight.dontBlockOtherInput) return;
    model.tutorialHighlight = highlight;
    RefreshModel();
}

RewardCardController* UpgradeWindow::TutorialDinoCard() const {
    PlayerSaveData* save = Save();
    if (!view.dinosGrid || !save || !model.rootConfig || !model.rootConfig->world) return nullptr;
    std::size_t index = 0;
    for (const engine::Ref<DinoUnitConfig>& dino : model.rootConfig->world->DeployedDinos()) {
        if (!dino) continue;
        if (save->dinos.GetDino(*dino).isUnlocked) {
            engine::Transform& grid = view.dinosGrid->gameObject().transform();
            return index < grid.childCount() ? grid.GetChild(index).gameObject().GetComponent<RewardCardController>() : nullptr;
        }
        ++index;
    }
    return nullptr;
}

engine::Button* UpgradeWindow::TutorialTarget() const {
    if (!IsOpen() || IsAnimating()) return nullptr;
    switch (model.tutorialHighlight.highlight) {
    case MetagameTutorialHighlight::UpgradeDinoTab:
        return view.dinosTabButton.button ? view.dinosTabButton.button->TapTarget() : nullptr;
    case MetagameTutorialHighlight::UpgradeClose: {
        auto* close = view.closeButton ? view.closeButton->GetComponent<ButtonController>() : nullptr;
        return close ? close->TapTarget() : nullptr;
    }
    case MetagameTutorialHighlight::UpgradeGotoSnappy: {
        RewardCardController* card = TutorialDinoCard();
        if (!card || !card->view.button || !card->gameObject().ActiveInHierarchy()) return nullptr;
        return card->view.button->IsInteractable() ? card->view.button : nullptr;
    }
    default: return view.detailsDialog ? view.detailsDialog->TutorialTarget() : nullptr;
    }
}

void UpgradeWindow::UpdateTabButton(UpgradeTabButton& tab, bool selected, int notifications,
                                    ButtonController::HighlightModel highlight, std::function<void()> onClick) {
    if (tab.face) tab.face->sprite = engine::SpriteRef{selected ? kSelectedTabSprite : kTabSprite};
    if (tab.button) {
        ButtonController::Model button = tab.button->model;
        button.onClick = std::move(onClick);
        button.highlightModel = highlight;
        tab.button->UpdateModel(std::move(button));
    }
    SetShown(tab.badge, notifications > 0);
    if (tab.badgeText) tab.badgeText->text = std::to_string(notifications);
}

void UpgradeWindow::ChangeTab(Tab tab) {
    model.selectedTab = tab;
    UpdateModel(model, true);
    if (tab == Tab::Dinos) MetagameEvents::DinoUpgradeNotificationSeen(nullptr);
    if (tab == Tab::Shots) MetagameEvents::ShotUpgradeNotificationSeen(nullptr);
}

void UpgradeWindow::UpdateHeroTab() {
    PlayerSaveData& save = *Save();
    const HeroUnitConfig* hero = model.rootConfig->game ? model.rootConfig->game->hero.get() : nullptr;
    for (StatUpgradePanel& panel : view.statPanels) {
        const engine::Ref<StatConfig> stat = hero ? hero->FindStatConfig(panel.stat) : nullptr;
        const int level = save.hero.GetLevel(panel.stat);
        const LevelUpgradeCost cost = UpgradeCosts::CostAt(hero ? hero->upgrade.costs.get() : nullptr, level);
        StatUpgradePanel::ButtonState state = StatUpgradePanel::ButtonState::Buy;
        if (stat && save.hero.IsMaxed(*stat))
            state = StatUpgradePanel::ButtonState::Maxed;
        else if (save.hero.HasTrainingTimerStarted(panel.stat))
            state = StatUpgradePanel::ButtonState::Training;
        if (panel.nameLabel) panel.nameLabel->text = stat ? stat->UiName() : "stat not found";
        if (panel.levelLabel) panel.levelLabel->text = Loc::Format("upgrade", "level", {std::to_string(level)});
        if (panel.icon && stat) panel.icon->sprite = stat->icon;
        if (panel.costLabel) panel.costLabel->text = std::to_string(cost.coinCost);
        SetShown(panel.costRow, state == StatUpgradePanel::ButtonState::Buy);
        SetShown(panel.maxLabel, state == StatUpgradePanel::ButtonState::Maxed);
        SetShown(panel.trainingIcon, state == StatUpgradePanel::ButtonState::Training);
        if (panel.openDetailsButton) {
            ButtonController::Model button = panel.openDetailsButton->model;
            const StatConfig::Stat which = panel.stat;
            button.onClick = [this, which] { OpenHeroDetailsDialog(which); };
            button.overrideInteractable = true;
            button.isInteractable = stat != nullptr;
            panel.openDetailsButton->UpdateModel(std::move(button));
        }
    }
}

RewardCardController* UpgradeWindow::CardAt(engine::RectTransform& grid, std::size_t i) {
    engine::Transform& parent = grid.gameObject().transform();
    while (parent.childCount() <= i) {
        if (!view.rewardCardTemplate) return nullptr;
        RewardCardController& card = RewardCardController::Create(*view.rewardCardTemplate, grid.gameObject());
        card.transform().SetLocalScale({kCardScale, kCardScale, 1.f});
    }
    return parent.GetChild(i).gameObject().GetComponent<RewardCardController>();
}

void UpgradeWindow::LayOutGrid(engine::RectTransform& grid, std::size_t shown) {
    engine::Transform& parent = grid.gameObject().transform();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        engine::GameObject& card = parent.GetChild(i).gameObject();
        SetShown(&card, i < shown);
        const int column = static_cast<int>(i) % kCardsPerRow;
        const int row = static_cast<int>(i) / kCardsPerRow;
        engine::RectTransform& rect = engine::RectTransform::Of(card);
        rect.anchorMin = rect.anchorMax = {0.5f, 1.f};
        rect.anchoredPosition = {(static_cast<float>(column) - (kCardsPerRow - 1) * 0.5f) * kCardStepX,
                                                            -kCardStepY * 0.5f - static_cast<float>(row) * kCardStepY};
    }
    const std::size_t rows = (shown + kCardsPerRow - 1) / kCardsPerRow;
    grid.sizeDelta.y = static_cast<float>(rows) * kCardStepY;
}

void UpgradeWindow::UpdateDinosTab() {
    if (!view.dinosGrid || !model.rootConfig->world) return;
    PlayerSaveData& save = *Save();
    const std::vector<engine::Ref<DinoUnitConfig>> dinos = model.rootConfig->world->DeployedDinos();
    const bool pointsAtCard = model.tutorialHighlight.PointsAt(MetagameTutorialHighlight::UpgradeGotoSnappy);
    bool pointedAt = false;
    std::size_t shown = 0;
    for (const engine::Ref<DinoUnitConfig>& dino : dinos) {
        if (!dino) continue;
        RewardCardController* card = CardAt(*view.dinosGrid, shown);
        if (!card) break;
        card->gameObject().name = "Upgrade Card " + dino->name;
        const DinoSaveData record = save.dinos.GetDino(*dino);
        const LevelUpgradeCostsConfig* costs = dino->upgrade.costs.get();
        RewardCardController::Model cardModel;
        cardModel.title = dino->GetPossiblySkinnedDinoTitle(record);
        cardModel.cardPortrait = dino->GetPossiblySkinnedCardPortrait(record);
        cardModel.isLocked = !record.isUnlocked;
        cardModel.isMaxed = !costs || costs->IsMaxLevel(record.LevelWithTraining());
        cardModel.hasEquippableItem = record.CanEquipItem();
        cardModel.levelUpBar = RewardCardController::LevelUpBarStyle::Upper;
        cardModel.level = record.LevelWithoutTraining();
        cardModel.cardsCollected = record.collectedCards;
        cardModel.cardsRequired = UpgradeCosts::CostAt(costs, record.LevelWithTraining()).cardCost;
        cardModel.onClickCallback = [this, dino] { OpenDinoDetailsDialog(dino); };
        cardModel.showTutorialArrow = pointsAtCard && !pointedAt && record.isUnlocked;
        pointedAt = pointedAt || cardModel.showTutorialArrow;
        card->UpdateModel(std::move(cardModel), false);
        ++shown;
    }
    LayOutGrid(*view.dinosGrid, shown);
    // The card the arrow points at stays where it is.
    engine::Transform* viewport = view.dinosGrid->gameObject().transform().parent();
    if (auto* scroll = viewport ? viewport->gameObject().GetComponent<engine::ScrollRect>() : nullptr) scroll->vertical = !pointsAtCard;
}

void UpgradeWindow::UpdateShotsTab() {
    if (!view.shotsGrid || !model.rootConfig->world) return;
    PlayerSaveData& save = *Save();
    const std::vector<engine::Ref<ShotConfig>> shots = model.rootConfig->world->DeployedShots();
    std::size_t shown = 0;
    for (const engine::Ref<ShotConfig>& shot : shots) {
        if (!shot) continue;
        RewardCardController* card = CardAt(*view.shotsGrid, shown);
        if (!card) break;
        card->gameObject().name = "Upgrade Card " + shot->name;
        const ShotSaveData record = save.shots.GetShotSaveData(*shot);
        const LevelUpgradeCostsConfig* costs = shot->upgrade.costs.get();
        RewardCardController::Model cardModel;
        cardModel.title = shot->ShotTitle();
        cardModel.cardPortrait = shot->cardPortrait;
        cardModel.isLocked = !record.isUnlocked;
        cardModel.isMaxed = !costs || costs->IsMaxLevel(record.level);
        cardModel.levelUpBar = RewardCardController::LevelUpBarStyle::Upper;
        cardModel.level = record.level;
        cardModel.cardsCollected = record.collectedCards;
        cardModel.cardsRequired = UpgradeCosts::CostAt(costs, record.level).cardCost;
        cardModel.onClickCallback = [this, shot] { OpenShotDetailsDialog(shot); };
        card->UpdateModel(std::move(cardModel), false);
        ++shown;
    }
    LayOutGrid(*view.shotsGrid, shown);
}

void UpgradeWindow::OpenDinoDetailsDialog(const engine::Ref<DinoUnitConfig>& dino) {
    if (!dino || !view.detailsDialog) return;
    MetagameEvents::DinoUpgradeNotificationSeen(dino);
    UpgradeDetailsDialog::Model details;
    details.subject = UpgradeDetailsDialog::Subject::Dino;
    details.dino = dino;
    details.rootConfig = model.rootConfig;
    details.isShopUnlocked = model.isShopUnlocked;
    details.onClosed = [this] { OnToggleDetailsDialog(false); };
    details.tutorialHighlight = model.tutorialHighlight;
    OnToggleDetailsDialog(true);
    view.detailsDialog->Show(std::move(details));
}

void UpgradeWindow::OpenShotDetailsDialog(const engine::Ref<ShotConfig>& shot) {
    if (!shot || !view.detailsDialog) return;
    UpgradeDetailsDialog::Model details;
    details.subject = UpgradeDetailsDialog::Subject::Shot;
    details.shot = shot;
    details.rootConfig = model.rootConfig;
    details.isShopUnlocked = model.isShopUnlocked;
    details.onClosed = [this] { OnToggleDetailsDialog(false); };
    details.tutorialHighlight = model.tutorialHighlight;
    view.detailsDialog->Show(std::move(details));
    MetagameEvents::ShotUpgradeNotificationSeen(shot);
    OnToggleDetailsDialog(true);
}

void UpgradeWindow::OpenHeroDetailsDialog(StatConfig::Stat stat) {
    const HeroUnitConfig* hero = model.rootConfig && model.rootConfig->game ? model.rootConfig->game->hero.get() : nullptr;
    if (!hero || !hero->FindStatConfig(stat)) {
        engine::Log::Error("stat " + std::to_string(static_cast<int>(stat)) + " not found in " + (hero ? hero->name : std::string("no hero")));
        return;
    }
    if (!view.detailsDialog) return;
    UpgradeDetailsDialog::Model details;
    details.subject = UpgradeDetailsDialog::Subject::HeroStat;
    details.stat = stat;
    details.rootConfig = model.rootConfig;
    details.isShopUnlocked = model.isShopUnlocked;
    details.onClosed = [this] { OnToggleDetailsDialog(false); };
    details.tutorialHighlight = model.tutorialHighlight;
    OnToggleDetailsDialog(true);
    view.detailsDialog->Show(std::move(details));
}

void UpgradeWindow::OnToggleDetailsDialog(bool isShown) {
    SetShown(view.mainContent, !isShown);
    // The dialog has its own close button; one cross on the screen at a time.
    SetShown(view.closeButton, !isShown);
    MetagameEvents::TutorialTrigger(isShown ? MetagameTutorialTrigger::UpgradeMenuDetailsOpened
                                            : MetagameTutorialTrigger::UpgradeMenuDetailsClosed);
    if (!isShown && model.isDirectToDetailsMode && IsOpen()) Close(false);
}

void UpgradeWindow::Close(bool animated) {
    MetagameEvents::TutorialTrigger(MetagameTutorialTrigger::UpgradeMenuClosed);
    if (view.detailsDialog && view.detailsDialog->IsShown()) {
        // Closing the window closes its dialog without the dialog closing the window again.
        model.isDirectToDetailsMode = false;
        view.detailsDialog->Close();
    }
    WindowController::Close(animated);
}

void UpgradeWindow::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && IsOpen()) RefreshModel();
}

} // namespace fern
