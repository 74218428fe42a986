#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

class EnergyConfig;

/// Coins, diamonds and energy. Held as the player's balance, as the amounts granted but not yet
/// shown as collected, and inside the debug currency event.
struct CurrencySaveData {
    int energy = 0;
    int diamonds = 0;
    int coins = 0;

    FERN_FIELDS(CurrencySaveData, energy, diamonds, coins)

    static CurrencySaveData Empty();
    /// Everything at the largest int: for windows that must show every price as affordable.
    static CurrencySaveData Max();
    static CurrencySaveData Initial(const EnergyConfig& energyConfig);

    void GiveCoins(int amount);
    void GiveDiamonds(int amount);
    void GiveEnergy(int amount);
    /// Throws GameError "Not enough coins" and changes nothing when the balance is short.
    void SpendCoins(int amount);
    /// Throws GameError "Not enough diamonds" and changes nothing when the balance is short.
    void SpendDiamonds(int amount);
    /// No lower bound: the energy rules check before they spend.
    void SpendEnergy(int amount);
    void AddCurrency(const CurrencySaveData& addedCurrency);

    bool IsEmpty() const;
    bool Equals(const CurrencySaveData& other) const;
    bool operator==(const CurrencySaveData& other) const { return Equals(other); }
    CurrencySaveData Copy() const { return *this; }
    /// "coins={0}, diamonds={1}, energy={2}".
    std::string ToString() const;

    void NotifyChange() const;
    void MakeDirty() const { NotifyChange(); }
};

} // namespace fern
