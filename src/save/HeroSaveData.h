#pragma once
#include <optional>
#include <string>
#include <vector>

#include "config/StatConfig.h"
#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

namespace fern {

class HeroUnitConfig;
struct CurrencySaveData;

/// The hero's three stat levels and their training timers. Attack maps to the melee fields,
/// Health to the health fields, Magic to the ranged fields; SpawnLevel has no slot here.
struct HeroSaveData {
    int meleeLevel = 1;
    int rangedLevel = 1;
    int healthLevel = 1;
    /// Training starts in the stored time format; "" = not training.
    std::string trainingMeleeTimerStarted;
    std::string trainingRangeTimerStarted;
    std::string trainingHealthTimerStarted;

    FERN_FIELDS(HeroSaveData, meleeLevel, rangedLevel, healthLevel, trainingMeleeTimerStarted,
                trainingRangeTimerStarted, trainingHealthTimerStarted)

    /// 0 for SpawnLevel.
    int GetLevel(StatConfig::Stat stat) const;
    /// SpawnLevel changes nothing but still announces.
    void LevelUp(StatConfig::Stat stat);
    bool IsMaxed(const StatConfig& statConfig) const;
    /// Not maxed and the coins cover the cost of the stat's current level (no cards).
    bool CanUpgradeStat(const HeroUnitConfig& heroConfig, const StatConfig& statConfig,
                        const CurrencySaveData& currencySaveData) const;
    bool CanUpgradeAny(const HeroUnitConfig& heroConfig, const CurrencySaveData& currencySaveData) const;

    /// The timer operations throw std::out_of_range naming "stat" for SpawnLevel.
    void StartTrainingTimer(StatConfig::Stat stat, const engine::DateTime& now);
    void ClearTrainingTimer(StatConfig::Stat stat);
    bool HasTrainingTimerStarted(StatConfig::Stat stat) const;
    const std::string& GetTrainingTimerStartedString(StatConfig::Stat stat) const;
    /// None when not training or when the stored text cannot be read (left as it is).
    std::optional<engine::DateTime> GetTrainingTimerStartedTime(StatConfig::Stat stat) const;
    std::optional<engine::DateTime> GetTrainingFinishedTime(const HeroUnitConfig& heroUnitConfig,
                                                            StatConfig::Stat stat) const;
    std::optional<bool> CheckTrainingFinished(const HeroUnitConfig& heroUnitConfig,
                                              StatConfig::Stat stat,
                                              const engine::DateTime& now) const;
    /// Among Attack, Health, Magic (in that order) those whose timer runs.
    std::vector<StatConfig::Stat> GetStatsInTraining() const;

    void MakeDirty() const;

private:
    std::string& TimerField(StatConfig::Stat stat);
    const std::string& TimerField(StatConfig::Stat stat) const;
};

} // namespace fern
