#include "save/HeroSaveData.h"

#include <stdexcept>

#include "common/time/TimeService.h"
#include "config/HeroUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "engine/core/Log.h"
#include "save/Saturating.h"
#include "save/Announce.h"
#include "save/CurrencySaveData.h"
#include "save/StoredTime.h"
#include "save/UpgradeCosts.h"

namespace fern {

using Stat = StatConfig::Stat;

namespace {
// The stats that CanUpgradeAny and GetStatsInTraining go through, in this order. Each one needs a
// field in TimerField, because GetStatsInTraining calls it for every entry and it throws for a
// stat without one.
constexpr Stat kHeroStats[] = {Stat::Attack, Stat::Health, Stat::Magic};
} // namespace

int HeroSaveData::GetLevel(Stat stat) const {
    switch (stat) {
    case Stat::Attack: return meleeLevel;
    case Stat::Health: return healthLevel;
    case Stat::Magic: return rangedLevel;
    default: return 0;
    }
}

void HeroSaveData::LevelUp(Stat stat) {
    switch (stat) {
    case Stat::Attack: meleeLevel = SaturatingAdd(meleeLevel, 1); break;
    case Stat::Health: healthLevel = SaturatingAdd(healthLevel, 1); break;
    case Stat::Magic: rangedLevel = SaturatingAdd(rangedLevel, 1); break;
    default: break;
    }
    MakeDirty();
}

bool HeroSaveData::IsMaxed(const StatConfig& statConfig) const {
    return GetLevel(statConfig.stat) == statConfig.GetMaxLevel();
}

bool HeroSaveData::CanUpgradeStat(const HeroUnitConfig& heroConfig, const StatConfig& statConfig,
                                  const CurrencySaveData& currencySaveData) const {
    // Tested first so that a maxed stat is refused before its cost is looked up, however many
    // coins there are.
    if (IsMaxed(statConfig)) return false;
    const int level = GetLevel(statConfig.stat);
    return currencySaveData.coins >= UpgradeCosts::CostAt(heroConfig.upgrade.costs.get(), level).coinCost;
}

bool HeroSaveData::CanUpgradeAny(const HeroUnitConfig& heroConfig, const CurrencySaveData& currencySaveData) const {
    for (Stat stat : kHeroStats) {
        auto statConfig = heroConfig.FindStatConfig(stat);
        // A stat the config does not define is skipped. Each stat is tested against the full
        // balance, so the answer means that at least one upgrade is affordable: 100 coins with two
        // stats costing 80 each gives true.
        if (statConfig && CanUpgradeStat(heroConfig, *statConfig, currencySaveData)) return true;
    }
    return false;
}

// Returns a reference so that starting and clearing a timer write the field in place. There is no
// field to refer to for other stats, hence the exception where GetLevel can return 0.
std::string& HeroSaveData::TimerField(Stat stat) {
    switch (stat) {
    case Stat::Attack: return trainingMeleeTimerStarted;
    case Stat::Health: return trainingHealthTimerStarted;
    case Stat::Magic: return trainingRangeTimerStarted;
    default: throw std::out_of_range("stat");
    }
}

const std::string& HeroSaveData::TimerField(Stat stat) const { return const_cast<HeroSaveData*>(this)->TimerField(stat); }

void HeroSaveData::StartTrainingTimer(Stat stat, const engine::DateTime& now) {
    TimerField(stat) = TimeService::WriteGmtTime(now);
    MakeDirty();
}

void HeroSaveData::ClearTrainingTimer(Stat stat) {
    TimerField(stat).clear();
    MakeDirty();
}

// Tests only whether text is present. Damaged text therefore counts as started here, while
// GetTrainingTimerStartedTime gives none and CheckTrainingFinished logs an error.
bool HeroSaveData::HasTrainingTimerStarted(Stat stat) const { return !TimerField(stat).empty(); }

const std::string& HeroSaveData::GetTrainingTimerStartedString(Stat stat) const { return TimerField(stat); }

std::optional<engine::DateTime> HeroSaveData::GetTrainingTimerStartedTime(Stat stat) const {
    const std::string& text = TimerField(stat);
    if (text.empty()) return std::nullopt;
    // Unlike a dino's timer, a damaged hero timer is left in place and simply reads as none.
    return StoredTime::Read(text).time;
}

std::optional<engine::DateTime> HeroSaveData::GetTrainingFinishedTime(const HeroUnitConfig& heroUnitConfig, Stat stat) const {
    std::optional<engine::DateTime> start = GetTrainingTimerStartedTime(stat);
    if (!start) return std::nullopt;
    // All stats share the hero's one cost table, each read at its own level: melee at 2 and health
    // at 5 use the entries for 2 and 5. The level must stay unchanged until the finish has been
    // checked, or the wait of another entry applies.
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(heroUnitConfig.upgrade.costs.get(), GetLevel(stat));
    return *start + UpgradeCosts::ToTimeSpan(cost.waitDuration);
}

std::optional<bool> HeroSaveData::CheckTrainingFinished(const HeroUnitConfig& heroUnitConfig, Stat stat,
                                                        const engine::DateTime& now) const {
    std::optional<engine::DateTime> finished = GetTrainingFinishedTime(heroUnitConfig, stat);
    if (!finished) {
        engine::Log::Error("No training timer found");
        return std::nullopt;
    }
    // Strictly past the end, so the exact finishing moment still counts as in training. False
    // means still running, while an empty result means there was no readable timer.
    return now > *finished;
}

std::vector<Stat> HeroSaveData::GetStatsInTraining() const {
    std::vector<Stat> training;
    for (Stat stat : kHeroStats)
        if (HasTrainingTimerStarted(stat)) training.push_back(stat);
    return training;
}

void HeroSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
