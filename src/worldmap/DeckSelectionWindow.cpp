#include "worldmap/DeckSelectionWindow.h"

#include <algorithm>
#include "config/LocalizedString.h"
#include <cmath>
#include <string>

#include "battle_ui/ButtonController.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/FasterShotTimerConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/LevelConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "widgets/RewardCardController.h"

namespace fern {

namespace {

// The window's texts, from the "worldmap" string table.
struct Texts {
    static std::string Title(int island, int level) {
        return Loc::Format("worldmap", "deck.title", {std::to_string(island), std::to_string(level)});
    }
    static std::string HoursMinutes(int h, int m) {
        return Loc::Format("worldmap", "deck.hours-minutes", {std::to_string(h), TwoDigits(m)});
    }
    static std::string MinutesSeconds(int m, int s) { return std::to_string(m) + ":" + TwoDigits(s); }
    static std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
    static constexpr const char* kBuyBooster = "+";
};

constexpr const char* kStarFull = "worldmap/star_full.svg";
constexpr const char* kStarEmpty = "worldmap/star_empty.svg";
const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
const engine::Color kTinted{0.45f, 0.45f, 0.5f, 0.9f};

void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void Bind(ButtonController* button, std::function<void()> onClick, bool interactable = true) {
    if (!button) return;
    ButtonController::Model model = button->model;
    model.onClick = std::move(onClick);
    model.overrideInteractable = true;
    model.isInteractable = interactable;
    button->UpdateModel(std::move(model));
}

} // namespace

void DeckSelectionWindow::Awake() {
    // Registered for the window's whole life: a save change while it is covered by the shop
    // still rebuilds it.
    if (!listening) MetagameEventService::Instance().AddListener(*this);
    listening = true;
}

void DeckSelectionWindow::OnDestroy() {
    if (listening) MetagameEventService::Instance().RemoveListener(*this);
    listening = false;
}

void DeckSelectionWindow::HandleEvent(MetagameEvent& e) {
    if (dynamic_cast<SaveDataWasUpdatedEvent*>(&e) && model.playerSaveData && !starting) RefreshModel();
}

bool DeckSelectionWindow::OutOfEnergy() const { return !model.playerSaveData || model.playerSaveData->currency.energy <= 0; }

void DeckSelectionWindow::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const auto [island, level] = model.levelId.AsHumanizedTuple();
    if (view.title) view.title->SetText(Texts::Title(island, level));
    if (view.energyText && model.playerSaveData) view.energyText->SetText(std::to_string(model.playerSaveData->currency.energy));
    Bind(view.playButton, [this] { HandlePlayButton(); }, true);
    Bind(view.closeButton, [this] { if (IsOpen() && !IsAnimating() && !starting) Close(false); });
    Bind(view.energyButton, [this] { HandleEnergyButtonClick(); });
    const int stars = std::clamp(model.stars, 0, 3);
    for (int i = 0; i < 3; ++i)
        if (engine::Image* star = view.stars[static_cast<std::size_t>(i)])
            star->sprite = engine::SpriteRef{i < stars ? kStarFull : kStarEmpty};
    ShowDinos();
    ShowShots();
    ShowSpells();
    UpdateFasterShots();
    SetActive(view.fasterShotsPanel, model.isShopUnlocked);
}

void DeckSelectionWindow::ShowDinos() {
    std::vector<engine::Ref<DinoUnitConfig>> dinos;
    if (model.levelConfig && model.levelConfig->inventoryOverride) dinos = model.levelConfig->inventoryOverride->dinos;
    std::erase(dinos, nullptr);
    std::stable_sort(dinos.begin(), dinos.end(), [](const auto& a, const auto& b) { return a->appleCost < b->appleCost; });
    const CurrencySaveData unlimited = CurrencySaveData::Max();
    for (std::size_t i = 0; i < view.dinoSlots.size(); ++i) {
        PortraitSlot& slot = view.dinoSlots[i];
        const bool occupied = i < dinos.size();
        SetActive(slot.occupied, occupied);
        if (!occupied) {
            SetActive(slot.upgradeArrow, false);
            continue;
        }
        const DinoUnitConfig& dino = *dinos[i];
        const DinoSaveData* record = model.playerSaveData ? model.playerSaveData->dinos.FindDinoByName(dino.name) : nullptr;
        const DinoUnitConfig& shown = record ? dino.AsSkinnedDino(*record) : dino;
        const bool training = record && record->HasTrainingTimerStarted();
        const bool ready = record && model.playerSaveData->dinos.CanUpgrade(dino, unlimited);
        engine::Ref<DinoUnitConfig> ref = dinos[i];
        ShowPortrait(slot, shown.cardPortrait, shown.icon, record ? record->LevelWithoutTraining() : 1,
                     [ref] { MetagameEvents::ShowDinoUpgradeWindow(ref); }, model.isUpgradesUnlocked);
        SetActive(slot.upgradeArrow, ready && !training);
    }
}

void DeckSelectionWindow::ShowShots() {
    std::vector<engine::Ref<ShotConfig>> shots;
    if (model.levelConfig && model.levelConfig->inventoryOverride) shots = model.levelConfig->inventoryOverride->shots;
    std::erase(shots, nullptr);
    const CurrencySaveData unlimited = CurrencySaveData::Max();
    for (std::size_t i = 0; i < view.shotSlots.size(); ++i) {
        PortraitSlot& slot = view.shotSlots[i];
        const bool occupied = i < shots.size();
        SetActive(slot.occupied, occupied);
        if (!occupied) {
            SetActive(slot.upgradeArrow, false);
            continue;
        }
        const bool ready = model.playerSaveData && model.playerSaveData->shots.CanUpgrade(*shots[i], unlimited);
        const ShotSaveData* record = model.playerSaveData ? model.playerSaveData->shots.FindShotByName(shots[i]->name) : nullptr;
        engine::Ref<ShotConfig> ref = shots[i];
        ShowPortrait(slot, shots[i]->cardPortrait, shots[i]->icon, record ? record->level : 1,
                     [ref] { MetagameEvents::ShowShotUpgradeWindow(ref); }, ready);
        SetActive(slot.upgradeArrow, ready);
    }
}

void DeckSelectionWindow::ShowPortrait(PortraitSlot& slot, const engine::SpriteRef& card, const engine::SpriteRef& icon,
                                       int level, std::function<void()> onClick, bool clickable) {
    if (slot.card) {
        RewardCardController::Model cardModel;
        cardModel.cardPortrait = card.path.empty() ? icon : card;
        cardModel.level = level;
        if (clickable) cardModel.onClickCallback = std::move(onClick);
        slot.card->UpdateModel(std::move(cardModel), false);
        return;
    }
    if (slot.image) slot.image->sprite = icon;
    Bind(slot.button, std::move(onClick), clickable);
}

bool DeckSelectionWindow::IsInInventoryOverride(const SpellConfig& spell) const {
    if (!model.levelConfig || !model.levelConfig->inventoryOverride) return false;
    const auto& spells = model.levelConfig->inventoryOverride->spells;
    return std::any_of(spells.begin(), spells.end(), [&](const SpellInventorySlot& s) { return s.spellConfig.get() == &spell; });
}

void DeckSelectionWindow::ShowSpells() {
    std::vector<engine::Ref<SpellConfig>> spells;
    if (model.worldConfig) spells = model.worldConfig->FindAllSpellConfigs().Values();
    for (int i = 0; i < static_cast<int>(view.spellSlots.size()) && i < kSpellSlots; ++i) {
        SpellSlotModel& slot = spellModels[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(spells.size()) && spells[static_cast<std::size_t>(i)]) {
            const engine::Ref<SpellConfig>& spell = spells[static_cast<std::size_t>(i)];
            slot = {};
            slot.active = true;
            slot.spellConfig = spell;
            slot.spellCount = model.playerSaveData ? model.playerSaveData->spells.GetBoosterCount(*spell) : 0;
            slot.isLockedByLevel = IsInInventoryOverride(*spell);
            slot.isUnlocked = model.playerSaveData && model.playerSaveData->spells.IsUnlocked(*spell);
            slot.isShopUnlocked = model.isShopUnlocked;
            if (view.spellSlots[static_cast<std::size_t>(i)].slot)
                view.spellSlots[static_cast<std::size_t>(i)].slot->name = "Booster " + spell->name;
        } else {
            engine::Ref<SpellConfig> keep = slot.spellConfig;
            slot = {};
            slot.spellConfig = keep;
            slot.canBeSelected = false;
        }
        ApplySpellSlot(i);
    }
    // The level's own spells are ticked from the start and count towards the three.
    const bool canSelect = CountSelectedSpells() < kMaxBoosters;
    for (int i = 0; i < static_cast<int>(view.spellSlots.size()) && i < kSpellSlots; ++i) {
        spellModels[static_cast<std::size_t>(i)].canBeSelected = canSelect;
        ApplySpellSlot(i);
    }
}

void DeckSelectionWindow::ApplySpellSlot(int index) {
    const SpellSlotModel& m = spellModels[static_cast<std::size_t>(index)];
    SpellSlotView& v = view.spellSlots[static_cast<std::size_t>(index)];
    SetActive(v.slot, m.active);
    if (!m.active) return;
    if (v.icon && m.spellConfig) v.icon->sprite = m.spellConfig->icon;
    SetActive(v.counterPanel, m.isUnlocked && (m.spellCount > 0 || m.isShopUnlocked));
    const bool owned = m.spellCount > 0 || m.isLockedByLevel;
    if (owned) {
        if (v.icon) v.icon->color = kWhite;
        const int shownCount = m.isLockedByLevel && m.spellCount < 2 ? 1 : m.spellCount;
        if (v.countText) v.countText->SetText(std::to_string(shownCount));
        SetActive(v.toggleBG, m.isSelected || m.canBeSelected || m.isLockedByLevel);
        SetActive(v.toggleCheckmark, m.isSelected || m.isLockedByLevel);
    } else {
        if (v.icon) v.icon->color = kTinted;
        if (v.countText) v.countText->SetText(Texts::kBuyBooster);
        SetActive(v.toggleBG, false);
        SetActive(v.toggleCheckmark, false);
    }
    const bool enabled = !m.isLockedByLevel && (m.spellCount == 0 || m.isSelected || m.canBeSelected);
    Bind(v.button, [this, index] { HandleSpellClick(index); }, enabled);
}

void DeckSelectionWindow::HandleSpellClick(int index) {
    const SpellSlotModel& m = spellModels[static_cast<std::size_t>(index)];
    if (m.isLockedByLevel || starting) return;
    if (m.spellCount != 0)
        OnSpellSelect(index, !m.isSelected);
    else if (m.isUnlocked)
        MetagameEvents::ShowShopWindow(view.spellBoosterShopGroup, true);
}

void DeckSelectionWindow::OnSpellSelect(int index, bool isSelected) {
    engine::Log::Info(std::string("OnSpellSelect ") + (isSelected ? "True" : "False"));
    SpellSlotModel& m = spellModels[static_cast<std::size_t>(index)];
    // A fourth booster cannot be ticked, whatever called this.
    if (isSelected && !m.isSelected && CountSelectedSpells() >= kMaxBoosters) return;
    m.isSelected = isSelected;
    const bool canSelect = CountSelectedSpells() < kMaxBoosters;
    for (int i = 0; i < static_cast<int>(view.spellSlots.size()) && i < kSpellSlots; ++i) {
        spellModels[static_cast<std::size_t>(i)].canBeSelected = canSelect;
        ApplySpellSlot(i);
    }
}

int DeckSelectionWindow::CountSelectedSpells() const {
    int count = 0;
    for (const SpellSlotModel& m : spellModels)
        if (m.active && m.isUnlocked && (m.isSelected || m.isLockedByLevel)) ++count;
    return count;
}

std::vector<engine::Ref<SpellConfig>> DeckSelectionWindow::ChosenBoosters() const {
    std::vector<engine::Ref<SpellConfig>> boosters;
    for (const SpellSlotModel& m : spellModels)
        if (m.active && m.isSelected && !m.isLockedByLevel && m.spellConfig) boosters.push_back(m.spellConfig);
    return boosters;
}

bool DeckSelectionWindow::FasterShotsRunning() const {
    return model.fasterShotTimerConfig && model.playerSaveData && model.timeService &&
           model.playerSaveData->fasterShotsSaveData.IsTimerStarted();
}

void DeckSelectionWindow::UpdateFasterShots() {
    const bool started = FasterShotsRunning();
    engine::Ref<ShopItemConfig> item = view.fasterShotsShopItem;
    if (view.fasterShotsButton) {
        SetActive(&view.fasterShotsButton->gameObject(), !started);
        Bind(view.fasterShotsButton, [item] {
            if (item) MetagameEvents::ShowQuickBuyWindow(item);
            else engine::Log::Warning("DeckSelectionWindow: the shop sells no faster shots");
        });
    }
    SetActive(view.fasterShotTimerPanel, started);
    WriteFasterShotsTime();
}

void DeckSelectionWindow::WriteFasterShotsTime() {
    if (!FasterShotsRunning() || !view.fasterShotTimerText) return;
    const engine::TimeSpan remaining = model.playerSaveData->fasterShotsSaveData.GetRemainingTime(
        model.timeService->GetLocalTime(), model.fasterShotTimerConfig->TimerDuration());
    const int total = std::max(0, static_cast<int>(std::floor(remaining.TotalSeconds())));
    const int hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    view.fasterShotTimerText->SetText(hours > 0 ? Texts::HoursMinutes(hours, minutes) : Texts::MinutesSeconds(minutes, seconds));
}

// The countdown runs every frame; the rest of the panel changes only with the record.
void DeckSelectionWindow::Update() { WriteFasterShotsTime(); }

void DeckSelectionWindow::HandleEnergyButtonClick() { MetagameEvents::ShowOutOfEnergyWindow(); }

void DeckSelectionWindow::HandlePlayButton() {
    if (starting || !IsOpen()) return;
    if (OutOfEnergy()) {
        MetagameEvents::ShowOutOfEnergyWindow();
        return;
    }
    StartRoutine(DelayedStart());
}

engine::Task DeckSelectionWindow::DelayedStart() {
    starting = true;
    Bind(view.playButton, nullptr, false);
    SetActive(view.inputBlocker, true);
    const int energy = model.playerSaveData->currency.energy;
    co_await engine::SecondsScaled(kEnergyTickDelay);
    if (view.energyText) view.energyText->SetText(std::to_string(energy - 1));
    co_await engine::SecondsScaled(kStartDelay);
    const std::vector<engine::Ref<SpellConfig>> boosters = ChosenBoosters();
    MetagameEvents::LevelStart(model.levelId, boosters);
}

void DeckSelectionWindow::OnOpened() {
    WindowController::OnOpened();
    CheckForBoosterHint();
    engine::Log::Info("DeckSelection Opened");
}

void DeckSelectionWindow::CheckForBoosterHint() {
    if (!model.playerSaveData) return;
    PlayerSaveData& save = *model.playerSaveData;
    if (!model.levelId.InRange(LevelId::Humanized(2, 2), LevelId::Humanized(5, 6))) return;
    const int stars = save.worldMap.GetAquiredStarsForLevel(model.levelId);
    if (stars < 1 || stars > 2) return;
    if (save.spells.CountAvailableBoosters() < 11 || !save.hints.IsBoosterHintUnlocked()) return;
    MetagameEvents::ShowMetagameHint(MetagameHint::Booster);
}

} // namespace fern
