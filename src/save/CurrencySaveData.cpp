#include "save/CurrencySaveData.h"

#include <limits>

#include "config/EnergyConfig.h"
#include "engine/core/GameError.h"
#include "save/Saturating.h"
#include "save/Announce.h"

namespace fern {

CurrencySaveData CurrencySaveData::Empty() { return {}; }

CurrencySaveData CurrencySaveData::Max() {
    constexpr int max = std::numeric_limits<int>::max();
    return {max, max, max};
}

// Only energy comes from the config; coins and diamonds keep their default of 0.
CurrencySaveData CurrencySaveData::Initial(const EnergyConfig& energyConfig) {
    CurrencySaveData initial;
    initial.energy = energyConfig.initialEnergy;
    return initial;
}

void CurrencySaveData::GiveCoins(int amount) {
    coins = SaturatingAdd(coins, amount);
    NotifyChange();
}

void CurrencySaveData::GiveDiamonds(int amount) {
    diamonds = SaturatingAdd(diamonds, amount);
    NotifyChange();
}

void CurrencySaveData::GiveEnergy(int amount) {
    energy = SaturatingAdd(energy, amount);
    NotifyChange();
}

void CurrencySaveData::SpendCoins(int amount) {
    if (coins < amount) throw engine::GameError("Not enough coins");
    coins = SaturatingSubtract(coins, amount);
    NotifyChange();
}

void CurrencySaveData::SpendDiamonds(int amount) {
    if (diamonds < amount) throw engine::GameError("Not enough diamonds");
    diamonds = SaturatingSubtract(diamonds, amount);
    NotifyChange();
}

void CurrencySaveData::SpendEnergy(int amount) {
    energy = SaturatingSubtract(energy, amount);
    NotifyChange();
}

void CurrencySaveData::AddCurrency(const CurrencySaveData& addedCurrency) {
    energy = SaturatingAdd(energy, addedCurrency.energy);
    diamonds = SaturatingAdd(diamonds, addedCurrency.diamonds);
    coins = SaturatingAdd(coins, addedCurrency.coins);
    NotifyChange();
}

bool CurrencySaveData::IsEmpty() const { return energy == 0 && diamonds == 0 && coins == 0; }

bool CurrencySaveData::Equals(const CurrencySaveData& other) const {
    return energy == other.energy && diamonds == other.diamonds && coins == other.coins;
}

std::string CurrencySaveData::ToString() const {
    return "coins=" + std::to_string(coins) + ", diamonds=" + std::to_string(diamonds) +
           ", energy=" + std::to_string(energy);
}

void CurrencySaveData::NotifyChange() const { save_detail::Announce(); }

} // namespace fern
