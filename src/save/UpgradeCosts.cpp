/*
 * Gives progress records a cost lookup that tolerates a null table, and a conversion from authored
 * wait durations to engine time spans.
 */
#include "save/UpgradeCosts.h"

#include "config/LevelUpgradeCostsConfig.h"

namespace fern {

LevelUpgradeCost UpgradeCosts::CostAt(const LevelUpgradeCostsConfig* costs, int level) {
    if (costs) return costs->GetCurrentCost(level);
    // Without a cost table nothing can be paid for.
    return LevelUpgradeCostsConfig::UnpayableCost();
}

engine::TimeSpan UpgradeCosts::ToTimeSpan(const WaitDuration& duration) {
    using engine::TimeSpan;
    // Parts simply add up in ticks, so 1 day 2 hours equals 26 hours and 90 minutes equals 1 hour
    // 30.
    return TimeSpan(duration.days * TimeSpan::TicksPerDay + duration.hours * TimeSpan::TicksPerHour +
                    duration.minutes * TimeSpan::TicksPerMinute + duration.seconds * TimeSpan::TicksPerSecond);
}

} // namespace fern
