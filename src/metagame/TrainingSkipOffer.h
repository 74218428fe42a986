#pragma once
// The diamond price of skipping a running training. The price falls linearly from the level's
// full skip cost when the training starts to 1 diamond at its end, and never below 1; a level
// whose skip cost is 0 skips for free. The training-skip shop items take their price, currency
// and name from here and refresh it while the upgrade dialog shows them.
#include <string>

#include "engine/core/DateTime.h"
#include "config/ShopCurrency.h"

namespace fern {

class DinoSaveData;
class DinoUnitConfig;
class HeroUnitConfig;
class StatConfig;
class TimeService;
struct HeroSaveData;

struct TrainingSkipOffer {
    /// Diamonds while the price is above 0, else Free.
    ShopCurrency currency = ShopCurrency::Free;
    int price = 0;
    /// "{dino} Upgrade to Level {L+1}" or "Hero stat {Stat} Upgrade to Level {L+1}".
    std::string name;

    /// For the dino's training of the level-up from its current level.
    static TrainingSkipOffer ForDino(const DinoUnitConfig& dinoUnitConfig, DinoSaveData& dinoSaveData,
                                     const TimeService& timeService);
    static TrainingSkipOffer ForHeroStat(const HeroUnitConfig& heroUnitConfig, const HeroSaveData& heroSaveData,
                                         const StatConfig& statConfig, const TimeService& timeService);

    /// max(1, ceil((1 - elapsed fraction) × skipCost)) at the time service's now. A training
    /// without length (end not after start) has nothing left to skip and costs 1.
    static int CalcCostFromTime(int skipCost, const engine::DateTime& startTime, const engine::DateTime& endTime,
                                const TimeService& timeService);
};

} // namespace fern
