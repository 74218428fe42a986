/*
 * Carries out level-ups that take effect at once, with no timer. Each one reads the current level,
 * looks up the cost at that level, checks it in full, sends the coin spend, takes the cards where
 * the kind uses them and finally raises the level. Hero and RequireAffordable are also used by the
 * training rules, so a change to them affects both ways of levelling. Equipping an item is passed
 * straight to the dino records and costs nothing here.
 */
#include "metagame/UpgradeRules.h"

#include <string>

#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/RootConfig.h"
#include "config/ShotConfig.h"
#include "config/StatConfig.h"
#include "engine/core/GameError.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"

namespace fern {

namespace {

// A value without a name is written as its number, so the analytics label is never left without a
// stat.
std::string StatName(StatConfig::Stat stat) {
    auto names = FernEnumNames(stat);
    auto index = static_cast<std::size_t>(stat);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<int>(stat));
}

} // namespace

bool UpgradeRules::HandleEvent(MetagameEvent& event, MetagameContext& context) {
    if (auto* dino = dynamic_cast<LevelUpDinoEvent*>(&event)) {
        if (!dino->dinoConfig) throw engine::GameError("LevelUpDinoEvent without a dino");
        LevelUpDino(context, *dino->dinoConfig);
    } else if (auto* shot = dynamic_cast<LevelUpShotEvent*>(&event)) {
        if (!shot->shotConfig) throw engine::GameError("LevelUpShotEvent without a shot");
        LevelUpShot(context, *shot->shotConfig);
    } else if (auto* hero = dynamic_cast<LevelUpHeroStatEvent*>(&event)) {
        if (!hero->statConfig) throw engine::GameError("LevelUpHeroStatEvent without a stat");
        LevelUpHero(context, *hero->statConfig);
    } else if (auto* equip = dynamic_cast<EquipDinoItemEvent*>(&event)) {
        if (!equip->dinoConfig) throw engine::GameError("EquipDinoItemEvent without a dino");
        EquipItem(context, *equip->dinoConfig);
    } else {
        // False tells the caller that the event is of another kind; a recognised event without its
        // config throws instead.
        return false;
    }
    return true;
}

// The reference points into the root config, so it must not be kept longer than that config lives.
const HeroUnitConfig& UpgradeRules::Hero(const MetagameContext& context) {
    if (!context.rootConfig.game || !context.rootConfig.game->hero)
        throw engine::GameError("the root config has no hero");
    return *context.rootConfig.game->hero;
}

void UpgradeRules::RequireAffordable(const MetagameContext& context, int coinCost, int cardCost, int collectedCards,
                                     const std::string& recordName) {
    // Having exactly the cost is enough: 50 coins pay a cost of 50, and 49 throw. Coins are tested
    // first, so a player short of both sees the coin message.
    if (context.playerSaveData.currency.coins < coinCost) throw engine::GameError("Not enough coins");
    if (collectedCards < cardCost)
        throw engine::GameError("Cannot afford card cost of " + std::to_string(cardCost) + " for " + recordName +
                                ". Current card count is " + std::to_string(collectedCards));
}

void UpgradeRules::LevelUpDino(MetagameContext& context, const DinoUnitConfig& dinoConfig) {
    DinosSaveData& dinos = context.playerSaveData.dinos;
    const int level = dinos.GetDinoLevel(dinoConfig);
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(dinoConfig.upgrade.costs.get(), level);
    // Coins and cards are taken in two separate steps, so both must be checked up front; otherwise
    // a lack of cards would show only after the coins were sent off.
    RequireAffordable(context, cost.coinCost, cost.cardCost, dinos.GetDino(dinoConfig).collectedCards,
                      dinoConfig.name);
    // The level was read before the level-up, so level + 1 is the one being bought: going from 4
    // to 5 gives a label ending in "-5".
    MetagameEvents::SpendCoins(cost.coinCost, AnalyticsCurrencySink::DinoUpgrade,
                               dinoConfig.name + "-" + std::to_string(level + 1));
    dinos.SpendCards(dinoConfig, cost.cardCost);
    dinos.LevelUp(dinoConfig);
}

void UpgradeRules::LevelUpShot(MetagameContext& context, const ShotConfig& shotConfig) {
    ShotsSaveData& shots = context.playerSaveData.shots;
    const int level = shots.GetShotLevel(shotConfig);
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(shotConfig.upgrade.costs.get(), level);
    // The record may be null for a shot that has none yet, so it is tested before its card count
    // is read.
    const ShotSaveData* record = shots.FindShotByName(shotConfig.name);
    RequireAffordable(context, cost.coinCost, record ? cost.cardCost : 0, record ? record->collectedCards : 0,
                      shotConfig.name);
    MetagameEvents::SpendCoins(cost.coinCost, AnalyticsCurrencySink::ShotUpgrade,
                               shotConfig.name + "-" + std::to_string(level + 1));
    shots.SpendCards(shotConfig, cost.cardCost);
    shots.LevelUp(shotConfig);
}

void UpgradeRules::LevelUpHero(MetagameContext& context, const StatConfig& statConfig) {
    HeroSaveData& hero = context.playerSaveData.hero;
    const int level = hero.GetLevel(statConfig.stat);
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(Hero(context).upgrade.costs.get(), level);
    RequireAffordable(context, cost.coinCost, 0, 0, {});
    // Here the label starts with the stat's name, whereas training a stat reports the hero's name
    // under the same sink.
    MetagameEvents::SpendCoins(cost.coinCost, AnalyticsCurrencySink::HeroUpgrade,
                               StatName(statConfig.stat) + "-" + std::to_string(level + 1));
    // The level rises last, so an error thrown while paying leaves it unchanged.
    hero.LevelUp(statConfig.stat);
}

void UpgradeRules::EquipItem(MetagameContext& context, const DinoUnitConfig& dinoConfig) {
    context.playerSaveData.dinos.EquipItem(dinoConfig);
}

} // namespace fern
