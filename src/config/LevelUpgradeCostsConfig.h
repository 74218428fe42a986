#pragma once
#include <vector>

#include "engine/assets/Fields.h"

namespace fern {

/// A training time.
struct WaitDuration {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    FERN_FIELDS(WaitDuration, days, hours, minutes, seconds)

    bool operator==(const WaitDuration&) const = default;
};

/// What one level-up costs.
struct LevelUpgradeCost {
    /// Cards needed (dinos and shots).
    int cardCost = 0;
    int coinCost = 0;
    /// Diamonds to skip the training wait.
    int skipCost = 0;
    WaitDuration waitDuration;
    FERN_FIELDS(LevelUpgradeCost, cardCost, coinCost, skipCost, waitDuration)

    bool operator==(const LevelUpgradeCost&) const = default;
};

/// The cost of each level-up of one unit, shot or the hero's stats. Entry k is the cost of the
/// level-up from level k+1 to level k+2.
class LevelUpgradeCostsConfig : public engine::Asset {
public:
    std::vector<LevelUpgradeCost> levels;
    FERN_ASSET(LevelUpgradeCostsConfig, engine::Asset, levels)

    /// The cost returned outside the table: more than any player can pay, and a year of waiting,
    /// so that a level without a cost entry can never be bought.
    static LevelUpgradeCost UnpayableCost();

    /// The cost of the level-up from `level`, or UnpayableCost() for a level below 1 or beyond the table.
    LevelUpgradeCost GetCurrentCost(int level) const;
    /// level >= number of entries + 1.
    bool IsMaxLevel(int level) const { return level >= static_cast<int>(levels.size()) + 1; }

    void Validate(engine::AssetValidation& validation) const override;
};

} // namespace fern
