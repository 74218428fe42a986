/*
 * Turns training events into timers and level-ups in the player's save data. Starting reads the
 * cost at the current level, checks it through UpgradeRules::RequireAffordable, starts the timer
 * and then pays; finishing raises the level and clears the timer. The running timer is the state
 * both halves share: it blocks a second start and is required for a finish. Whether the time has
 * run out is not checked here, so the sender of a finish event must decide that.
 */
#include "metagame/TrainingRules.h"

#include <string>

#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/StatConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "metagame/UpgradeRules.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"

namespace fern {

// An event of this module that lacks its config throws GameError rather than returning false,
// which would report it as not handled.
bool TrainingRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* startDino = dynamic_cast<StartTrainingDinoEvent*>(&event)) {
        if (!startDino->dinoConfig) throw engine::GameError("StartTrainingDinoEvent without a dino");
        StartTrainingDino(context, *startDino->dinoConfig);
    } else if (auto* startStat = dynamic_cast<StartTrainingHeroStatEvent*>(&event)) {
        if (!startStat->statConfig) throw engine::GameError("StartTrainingHeroStatEvent without a stat");
        StartTrainingHeroStat(context, *startStat->statConfig);
    } else if (auto* finishDino = dynamic_cast<FinishTrainingDinoEvent*>(&event)) {
        if (!finishDino->dinoConfig) throw engine::GameError("FinishTrainingDinoEvent without a dino");
        FinishTrainingDino(context, *finishDino->dinoConfig);
    } else if (auto* finishStat = dynamic_cast<FinishTrainingHeroStatsEvent*>(&event)) {
        if (!finishStat->statConfig) throw engine::GameError("FinishTrainingHeroStatsEvent without a stat");
        FinishTrainingHeroStat(context, *finishStat->statConfig);
    } else {
        return false;
    }
    return true;
}

void TrainingRules::StartTrainingDino(MetagameContext& context, const DinoUnitConfig& dinoConfig) {
    DinosSaveData& dinos = context.playerSaveData.dinos;
    DinoSaveData* record = dinos.FindDinoByName(dinoConfig.name);
    if (record && record->HasTrainingTimerStarted()) {
        engine::Log::Error("Training already running for " + dinoConfig.name + "; not started again.");
        return;
    }
    const int level = dinos.GetDinoLevel(dinoConfig);
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(dinoConfig.upgrade.costs.get(), level);
    // Checked before the timer starts, since a payment that threw later would leave an unpaid
    // training running. A missing record counts as 0 cards, so a card cost above 0 is then
    // refused.
    UpgradeRules::RequireAffordable(context, cost.coinCost, cost.cardCost, record ? record->collectedCards : 0,
                                    dinoConfig.name);
    dinos.GetOrCreateDino(dinoConfig).StartTrainingTimer(context.Now());
    engine::Log::Info("Training started for " + dinoConfig.name);
    // The label carries the level being trained for: a dino at level 3 is reported as its name
    // plus "-4".
    MetagameEvents::SpendCoins(cost.coinCost, AnalyticsCurrencySink::DinoUpgrade,
                               dinoConfig.name + "-" + std::to_string(level + 1));
    dinos.SpendCards(dinoConfig, cost.cardCost);
}

void TrainingRules::StartTrainingHeroStat(MetagameContext& context, const StatConfig& statConfig) {
    HeroSaveData& hero = context.playerSaveData.hero;
    const HeroUnitConfig& heroConfig = UpgradeRules::Hero(context);
    if (hero.HasTrainingTimerStarted(statConfig.stat)) {
        engine::Log::Error("Training already running for HeroStat " + statConfig.name + "; not started again.");
        return;
    }
    const int level = hero.GetLevel(statConfig.stat);
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(heroConfig.upgrade.costs.get(), level);
    // With a card cost of 0 against 0 cards the card check cannot fail, so the empty name never
    // reaches a message.
    UpgradeRules::RequireAffordable(context, cost.coinCost, 0, 0, {});
    hero.StartTrainingTimer(statConfig.stat, context.Now());
    engine::Log::Info("Training started for HeroStat " + statConfig.name);
    // The label is built from the hero's name, not the stat's, so it does not tell which stat was
    // trained.
    MetagameEvents::SpendCoins(cost.coinCost, AnalyticsCurrencySink::HeroUpgrade,
                               heroConfig.name + "-" + std::to_string(level + 1));
}

void TrainingRules::FinishTrainingDino(MetagameContext& context, const DinoUnitConfig& dinoConfig) {
    DinosSaveData& dinos = context.playerSaveData.dinos;
    DinoSaveData* record = dinos.FindDinoByName(dinoConfig.name);
    if (!record || !record->HasTrainingTimerStarted()) {
        engine::Log::Error("Trying to finish training for " + dinoConfig.name +
                           " but training timer has not started.");
        return;
    }
    dinos.LevelUp(dinoConfig);
    // With the timer gone, a repeated finish event stops at the check above and cannot raise the
    // level twice.
    record->ClearTrainingTimer();
}

void TrainingRules::FinishTrainingHeroStat(MetagameContext& context, const StatConfig& statConfig) {
    HeroSaveData& hero = context.playerSaveData.hero;
    if (!hero.HasTrainingTimerStarted(statConfig.stat)) {
        engine::Log::Error("Trying to finish training for HeroStat: " + statConfig.name +
                           " but training timer has not started.");
        return;
    }
    hero.LevelUp(statConfig.stat);
    hero.ClearTrainingTimer(statConfig.stat);
}

} // namespace fern
