#pragma once
#include "engine/core/DateTime.h"

namespace fern {

struct LevelUpgradeCost;
struct WaitDuration;
class LevelUpgradeCostsConfig;

/// The cost lookups the progress records share.
class UpgradeCosts {
public:
    /// The cost of the level-up from `level`; the unpayable sentinel without a cost table.
    static LevelUpgradeCost CostAt(const LevelUpgradeCostsConfig* costs, int level);
    /// Days, hours, minutes and seconds as one span.
    static engine::TimeSpan ToTimeSpan(const WaitDuration& duration);
};

} // namespace fern
