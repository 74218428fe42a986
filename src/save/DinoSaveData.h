#pragma once
#include <optional>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

namespace fern {

class DinoUnitConfig;
struct CurrencySaveData;

/// One dino's progress, keyed by the name of its config asset.
class DinoSaveData {
public:
    std::string name;
    /// Cards owned and not yet spent on upgrades.
    int collectedCards = 0;
    /// Part of the last granted cards the interface has not shown as collected yet; already
    /// counted in collectedCards.
    int unclaimedCards = 0;

private:
    /// Starts at 1; rises only when training finishes, so it is read through the accessors.
    int level = 1;

public:
    bool isUnlocked = false;
    /// The player has seen the unlock presentation.
    bool isClaimed = false;
    int aquiredItemLevel = 0;
    /// Never above aquiredItemLevel.
    int equippedItemLevel = 0;
    bool isPremiumSkinUnlocked = false;
    bool hasNewUpgradeNotifcation = false;
    /// Start of the running training in the stored time format; empty = not training.
    std::string trainingTimerStarted;

    FERN_FIELDS(DinoSaveData, name, collectedCards, unclaimedCards, level, isUnlocked, isClaimed,
                aquiredItemLevel, equippedItemLevel, isPremiumSkinUnlocked,
                hasNewUpgradeNotifcation, trainingTimerStarted)

    DinoSaveData() = default;
    explicit DinoSaveData(std::string name);

    int LevelWithoutTraining() const { return level; }
    /// The level being trained counts while its timer runs.
    int LevelWithTraining() const { return HasTrainingTimerStarted() ? level + 1 : level; }

    bool CanAffordCoins(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const;
    bool CanAffordCards(const DinoUnitConfig& dinoConfig) const;
    bool CanUpgrade(const DinoUnitConfig& dinoConfig, const CurrencySaveData& currency) const;
    bool CanEquipItem() const;

    bool HasTrainingTimerStarted() const;
    /// None when no timer runs. An unreadable stored time is logged and cleared (without
    /// announcing), and reads as none.
    std::optional<engine::DateTime> GetTrainingTimerStartedTime();
    void StartTrainingTimer(const engine::DateTime& now);
    void ClearTrainingTimer();
    void LevelUp();
    std::optional<engine::DateTime> GetTrainingFinishedTime(const DinoUnitConfig& dinoConfig);
    /// None (and an error logged) when no readable timer runs; else whether `now` is past the end.
    std::optional<bool> CheckTrainingFinished(const DinoUnitConfig& dinoConfig,
                                              const engine::DateTime& now);
};

} // namespace fern
