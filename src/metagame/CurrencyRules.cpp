/*
 * Applies coin and diamond changes to the player's save record. HandleEvent matches the event's
 * type and passes its amounts to the static methods, which can also be called directly with a
 * context. Balances and unclaimed amounts are two separate records: gains may raise both, spending
 * lowers the first and claiming lowers the second. Ad rewards take another path and are sent out
 * again as ordinary gain events.
 */
#include "metagame/CurrencyRules.h"

#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "services/ads/AdRewardConfig.h"

namespace fern {

bool CurrencyRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* spend = dynamic_cast<SpendCoinsEvent*>(&event)) {
        SpendCoins(context, spend->coins);
    } else if (auto* spendDiamonds = dynamic_cast<SpendDiamondsEvent*>(&event)) {
        SpendDiamonds(context, spendDiamonds->diamonds);
    } else if (auto* gain = dynamic_cast<GainCoinsEvent*>(&event)) {
        GainCoins(context, gain->coins, gain->needsClaiming);
    } else if (auto* gainDiamonds = dynamic_cast<GainDiamondsEvent*>(&event)) {
        GainDiamonds(context, gainDiamonds->diamonds, gainDiamonds->needsClaiming);
    } else if (auto* cheat = dynamic_cast<CheatAddCurrencyEvent*>(&event)) {
        Cheat_AddCurrency(context, cheat->currency);
    } else if (auto* ad = dynamic_cast<GainAdRewardEvent*>(&event)) {
        // An event without a config is logged but still counts as handled, so it is not offered to
        // further modules.
        if (ad->adRewardConfig)
            GainAdReward(*ad->adRewardConfig);
        else
            engine::Log::Error("GainAdRewardEvent without an ad reward config");
    } else {
        return false;
    }
    return true;
}

void CurrencyRules::SpendCoins(MetagameContext& context, int coins) { context.playerSaveData.currency.SpendCoins(coins); }

void CurrencyRules::SpendDiamonds(MetagameContext& context, int diamonds) {
    context.playerSaveData.currency.SpendDiamonds(diamonds);
}

// With a balance of 100, a gain of 30 that needs claiming gives a balance of 130 and 30 more
// unclaimed; claiming those 30 later leaves the balance at 130.
void CurrencyRules::GainCoins(MetagameContext& context, int coins, bool needsClaiming) {
    context.playerSaveData.currency.GiveCoins(coins);
    if (needsClaiming) context.playerSaveData.unclaimedCurrency.GiveCoins(coins);
}

void CurrencyRules::GainDiamonds(MetagameContext& context, int diamonds, bool needsClaiming) {
    context.playerSaveData.currency.GiveDiamonds(diamonds);
    if (needsClaiming) context.playerSaveData.unclaimedCurrency.GiveDiamonds(diamonds);
}

// The balance is left alone because GainCoins already raised it.
void CurrencyRules::ClaimCoins(MetagameContext& context, int coins) {
    context.playerSaveData.unclaimedCurrency.SpendCoins(coins);
}

void CurrencyRules::ClaimDiamonds(MetagameContext& context, int diamonds) {
    context.playerSaveData.unclaimedCurrency.SpendDiamonds(diamonds);
}

void CurrencyRules::Cheat_AddCurrency(MetagameContext& context, const CurrencySaveData& addedCurrency) {
    context.playerSaveData.currency.AddCurrency(addedCurrency);
}

// Needs no context, as it changes no record itself: energy sent as an event goes through
// EnergyRules, which also keeps the refill timer right.
void CurrencyRules::GainAdReward(const AdRewardConfig& adRewardConfig) {
    if (auto* energy = dynamic_cast<const EnergyAdRewardConfig*>(&adRewardConfig)) {
        MetagameEvents::GainEnergy(energy->gainEnergy, AnalyticsCurrencySource::AdReward, energy->name, false);
    } else if (auto* coins = dynamic_cast<const DoubleCoinsAdRewardConfig*>(&adRewardConfig)) {
        MetagameEvents::GainCoins(coins->ExtraCoins(), AnalyticsCurrencySource::AdReward, coins->name, false);
    } else {
        engine::Log::Error(adRewardConfig.name + " is not yet implemented");
    }
}

} // namespace fern
