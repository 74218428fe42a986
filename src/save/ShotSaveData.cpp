/*
 * Tells whether a shot's record can pay for an upgrade, comparing coins from the currency record
 * and the shot's own cards with the config's cost at its current level.
 */
#include "save/ShotSaveData.h"

#include "config/LevelUpgradeCostsConfig.h"
#include "config/ShotConfig.h"
#include "save/CurrencySaveData.h"
#include "save/UpgradeCosts.h"

namespace fern {

namespace {
LevelUpgradeCost CostFor(const ShotConfig& config, int level) {
    return UpgradeCosts::CostAt(config.upgrade.costs.get(), level);
}
} // namespace

ShotSaveData::ShotSaveData(std::string name) : name(std::move(name)) {}

bool ShotSaveData::CanAffordCoins(const ShotConfig& config, const CurrencySaveData& currency) const {
    return currency.coins >= CostFor(config, level).coinCost;
}

bool ShotSaveData::CanAffordCards(const ShotConfig& config) const {
    return collectedCards >= CostFor(config, level).cardCost;
}

bool ShotSaveData::CanUpgrade(const ShotConfig& config, const CurrencySaveData& currency) const {
    // Looks at coins and cards only; isUnlocked and isClaimed play no part in the answer.
    return CanAffordCoins(config, currency) && CanAffordCards(config);
}

} // namespace fern
