/*
 * Looks up level-up costs in a table that starts at level 1, with a fixed unpayable cost outside
 * it. Validation checks each number by itself and reports the entry by its zero-based index.
 */
#include "config/LevelUpgradeCostsConfig.h"

#include <string>

#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(LevelUpgradeCostsConfig)

LevelUpgradeCost LevelUpgradeCostsConfig::UnpayableCost() {
    return {9999, 99999, 99999, {365, 23, 59, 59}};
}

LevelUpgradeCost LevelUpgradeCostsConfig::GetCurrentCost(int level) const {
    // The range check must come before the cast, because level 0 would wrap to a huge index. With
    // 3 entries, levels 1 to 3 are found and 4 is already the maximum level.
    if (level < 1 || level > static_cast<int>(levels.size())) return UnpayableCost();
    return levels[static_cast<std::size_t>(level - 1)];
}

void LevelUpgradeCostsConfig::Validate(engine::AssetValidation& validation) const {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& cost = levels[i];
        std::string path = "levels[" + std::to_string(i) + "]";
        if (cost.cardCost < 0) validation.Error(path + ".cardCost", "must not be negative");
        if (cost.coinCost < 0) validation.Error(path + ".coinCost", "must not be negative");
        if (cost.skipCost < 0) validation.Error(path + ".skipCost", "must not be negative");
        const auto& wait = cost.waitDuration;
        if (wait.days < 0 || wait.hours < 0 || wait.minutes < 0 || wait.seconds < 0)
            validation.Error(path + ".waitDuration", "must not be negative");
    }
}

} // namespace fern
