#include "save/DinoSaveData.h"

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "engine/core/Log.h"
#include "save/Saturating.h"
#include "save/Announce.h"
#include "save/CurrencySaveData.h"
#include "save/StoredTime.h"
#include "save/UpgradeCosts.h"

namespace fern {

namespace {
// The entry is looked up by the level being left, not the one being reached: a dino at level 3
// pays and waits by the entry for level 3 to become level 4.
LevelUpgradeCost CostFor(const DinoUnitConfig& dinoConfig, int level) {
    return UpgradeCosts::CostAt(dinoConfig.upgrade.costs.get(), level);
}
} // namespace

DinoSaveData::DinoSaveData(std::string name) : name(std::move(name)) {}

bool DinoSaveData::CanAffordCoins(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const {
    return currency.coins >= CostFor(dinoConfig, level).coinCost;
}

bool DinoSaveData::CanAffordCards(const DinoUnitConfig& dinoConfig) const {
    return collectedCards >= CostFor(dinoConfig, level).cardCost;
}

bool DinoSaveData::CanUpgrade(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const {
    return CanAffordCoins(dinoConfig, currency) && CanAffordCards(dinoConfig);
}

// Strictly less, so an item already equipped at the acquired level gives false: equipped 1 of
// acquired 2 is true, 2 of 2 is false.
bool DinoSaveData::CanEquipItem() const { return isUnlocked && equippedItemLevel < aquiredItemLevel; }

bool DinoSaveData::HasTrainingTimerStarted() const { return !trainingTimerStarted.empty(); }

// Not const because damaged text is erased here. GetTrainingFinishedTime and CheckTrainingFinished
// call this and can therefore change the record too.
std::optional<engine::DateTime> DinoSaveData::GetTrainingTimerStartedTime() {
    if (!HasTrainingTimerStarted()) return std::nullopt;
    StoredTime::Result read = StoredTime::Read(trainingTimerStarted);
    if (read.time) return read.time;
    engine::Log::Error("Found unparsable time string in savegame: " + trainingTimerStarted + ". Need to reset timer.");
    // Not announced: the next announced change stores the cleared timer.
    trainingTimerStarted.clear();
    return std::nullopt;
}

void DinoSaveData::StartTrainingTimer(const engine::DateTime& now) {
    trainingTimerStarted = TimeService::WriteGmtTime(now);
    save_detail::Announce();
}

void DinoSaveData::ClearTrainingTimer() {
    trainingTimerStarted.clear();
    save_detail::Announce();
}

void DinoSaveData::LevelUp() {
    level = SaturatingAdd(level, 1);
    save_detail::Announce();
}

std::optional<engine::DateTime> DinoSaveData::GetTrainingFinishedTime(const DinoUnitConfig& dinoConfig) {
    std::optional<engine::DateTime> start = GetTrainingTimerStartedTime();
    if (!start) return std::nullopt;
    return *start + UpgradeCosts::ToTimeSpan(CostFor(dinoConfig, level).waitDuration);
}

std::optional<bool> DinoSaveData::CheckTrainingFinished(const DinoUnitConfig& dinoConfig, const engine::DateTime& now) {
    // The wait is that of the level stored now, which during training is the level before the
    // one being trained: the level rises only when training finishes.
    std::optional<engine::DateTime> finished = GetTrainingFinishedTime(dinoConfig);
    if (!finished) {
        engine::Log::Error("No training timer found");
        return std::nullopt;
    }
    // Strict comparison: a training that ends at 10:30 is still unfinished at exactly 10:30.
    return now > *finished;
}

} // namespace fern
