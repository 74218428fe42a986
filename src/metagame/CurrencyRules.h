#pragma once
// Coins and diamonds: spending, gaining, claiming the amounts the interface has not yet shown,
// the debug grant and the rewards of watched ads.
//
// A gain that needs claiming is added to the balance at once and also to
// PlayerSaveData.unclaimedCurrency; the resource panel shows the balance minus the unclaimed
// part until the claim arrives, so the counter rises when the coins visibly fly in.
#include "metagame/MetagameRules.h"

namespace fern {

class AdRewardConfig;
struct CurrencySaveData;

/// Carries out SpendCoins/SpendDiamonds, GainCoins/GainDiamonds, CheatAddCurrency and
/// GainAdReward events.
class CurrencyRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;

    /// Throw engine::GameError "Not enough coins" / "Not enough diamonds" and change nothing
    /// when the balance is short.
    static void SpendCoins(MetagameContext& context, int coins);
    static void SpendDiamonds(MetagameContext& context, int diamonds);
    static void GainCoins(MetagameContext& context, int coins, bool needsClaiming);
    static void GainDiamonds(MetagameContext& context, int diamonds, bool needsClaiming);
    /// The interface has shown the amount arriving. Claiming more than is unclaimed throws the
    /// not-enough error and changes nothing.
    static void ClaimCoins(MetagameContext& context, int coins);
    static void ClaimDiamonds(MetagameContext& context, int diamonds);
    /// Debug: adds all three amounts at once.
    static void Cheat_AddCurrency(MetagameContext& context, const CurrencySaveData& addedCurrency);
    /// Sends the gain the watched ad earns (energy or the extra coins); other kinds are logged.
    static void GainAdReward(const AdRewardConfig& adRewardConfig);
};

} // namespace fern
