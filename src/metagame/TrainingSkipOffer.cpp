#include "metagame/TrainingSkipOffer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/StatConfig.h"
#include "save/DinoSaveData.h"
#include "save/HeroSaveData.h"
#include "save/UpgradeCosts.h"

namespace fern {

namespace {

// CalcCostFromTime returns at least 1, so a running training with a skip cost stays priced in
// diamonds until its end.
TrainingSkipOffer Priced(int skipCost, std::string name) {
    TrainingSkipOffer offer;
    offer.price = skipCost;
    offer.currency = skipCost != 0 ? ShopCurrency::Diamonds : ShopCurrency::Free;
    offer.name = std::move(name);
    return offer;
}

// A negative value turns into a huge index, so it falls back to its number just as one past the
// last name does.
std::string StatName(StatConfig::Stat stat) {
    auto names = FernEnumNames(stat);
    auto index = static_cast<std::size_t>(stat);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(stat));
}

} // namespace

TrainingSkipOffer TrainingSkipOffer::ForDino(const DinoUnitConfig& dinoUnitConfig, DinoSaveData& dinoSaveData,
                                             const TimeService& timeService) {
    const int level = dinoSaveData.LevelWithoutTraining();
    int skip = UpgradeCosts::CostAt(dinoUnitConfig.upgrade.costs.get(), level).skipCost;
    // A skip cost of 0 must bypass the time calculation, whose minimum of 1 would make a free skip
    // cost a diamond. Without a running timer the full cost stands.
    if (dinoSaveData.HasTrainingTimerStarted() && skip != 0) {
        std::optional<engine::DateTime> start = dinoSaveData.GetTrainingTimerStartedTime();
        std::optional<engine::DateTime> finish = dinoSaveData.GetTrainingFinishedTime(dinoUnitConfig);
        if (start && finish) skip = CalcCostFromTime(skip, *start, *finish, timeService);
    }
    return Priced(skip, dinoUnitConfig.name + " Upgrade to Level " + std::to_string(level + 1));
}

TrainingSkipOffer TrainingSkipOffer::ForHeroStat(const HeroUnitConfig& heroUnitConfig,
                                                 const HeroSaveData& heroSaveData, const StatConfig& statConfig,
                                                 const TimeService& timeService) {
    const int level = heroSaveData.GetLevel(statConfig.stat);
    int skip = UpgradeCosts::CostAt(heroUnitConfig.upgrade.costs.get(), level).skipCost;
    if (heroSaveData.HasTrainingTimerStarted(statConfig.stat) && skip != 0) {
        std::optional<engine::DateTime> start = heroSaveData.GetTrainingTimerStartedTime(statConfig.stat);
        std::optional<engine::DateTime> finish = heroSaveData.GetTrainingFinishedTime(heroUnitConfig, statConfig.stat);
        if (start && finish) skip = CalcCostFromTime(skip, *start, *finish, timeService);
    }
    return Priced(skip, "Hero stat " + StatName(statConfig.stat) + " Upgrade to Level " + std::to_string(level + 1));
}

int TrainingSkipOffer::CalcCostFromTime(int skipCost, const engine::DateTime& startTime,
                                        const engine::DateTime& endTime, const TimeService& timeService) {
    const double total = (endTime - startTime).TotalSeconds();
    // This also keeps the division below from dividing by zero.
    if (total <= 0) return 1;
    const double fraction = (timeService.GetLocalTime() - startTime).TotalSeconds() / total;
    // With a cost of 10 and 25 of 100 seconds gone, 0.75 × 10 = 7.5 rounds up to 8. At or past the
    // end the product is 0 or less, and max gives 1.
    return std::max(1, static_cast<int>(std::ceil((1.0 - fraction) * skipCost)));
}

} // namespace fern
