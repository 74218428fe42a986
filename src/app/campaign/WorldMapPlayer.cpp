#include "app/campaign/WorldMapPlayer.h"

#include "app/campaign/SimulatedClock.h"
#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/EnergyConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/StatConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "metagame/TrainingSkipOffer.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"

namespace fern {

namespace {

bool HasWait(const LevelUpgradeCost& cost) { return UpgradeCosts::ToTimeSpan(cost.waitDuration).Ticks() > 0; }

/// An energy item of the shop's regular groups the player can pay for now, or null.
engine::Ref<ShopItemConfig> AffordableEnergyItem(const RootConfig& root, const PlayerSaveData& save) {
    if (!root.shop || !root.shop->IsShopUnlocked(save.unlockables)) return nullptr;
    for (const auto& group : root.shop->groups) {
        if (!group || group->isDailyOfferWeekGroup || group->isSeasonPassGroup) continue;
        for (const auto& item : group->items)
            if (dynamic_cast<const EnergyShopItemConfig*>(item.get()) && ShopRules::CanAffordShopItem(*item, save.currency))
                return item;
    }
    return nullptr;
}

} // namespace

void WorldMapPlayer::Reset() {
    didStartLevel = didTryBuyingEnergy = false;
    actionsThisVisit = 0;
}

std::optional<std::string> WorldMapPlayer::Stop(std::string reason) { return reason; }

bool WorldMapPlayer::Send(const std::string& what, const std::function<void()>& send) {
    ++actionsThisVisit;
    try {
        engine::Log::Info("Campaign: " + what);
        send();
    } catch (const engine::GameError& error) {
        engine::Log::Warning("Campaign: " + what + " was refused: " + error.what());
    }
    return true;
}

bool WorldMapPlayer::DoOneMetagameAction() {
    // A visit's actions are few; the cap keeps a refused action from repeating forever.
    constexpr int kActionsPerVisit = 60;
    if (actionsThisVisit >= kActionsPerVisit || !rootConfig || !rootConfig->world) return false;
    PlayerSaveData& save = *rootConfig->playerSaveData;
    WorldConfig& world = *rootConfig->world;
    const TimeService* time = rootConfig->timeService.get();

    if (save.rewardTrack.unclaimedProgress > 0)
        return Send("claim reward-track progress", [] { MetagameEvents::ClaimRewardTrackProgress(); });
    for (const auto& unlockable : world.FindAllUnlockables())
        if (unlockable && save.unlockables.CanClaim(*unlockable))
            return Send("claim " + unlockable->name, [unlockable] {
                MetagameEvents::ClaimUnlockable(unlockable, AnalyticsCurrencySource::LevelChest);
            });
    for (std::size_t i = 0; i < save.worldMap.islands.size() && i < world.islands.size(); ++i) {
        const IslandSaveData& island = save.worldMap.islands[i];
        if (island.isUnlocked && !island.isClaimed && world.islands[i]) {
            auto config = world.islands[i];
            return Send("claim island " + std::to_string(i + 1), [config] { MetagameEvents::ClaimIsland(config, false); });
        }
    }

    // Cards shown as collected, as the reward cards do once they have flown in.
    for (const auto& dino : world.DeployedDinos())
        if (const DinoSaveData* record = dino ? save.dinos.FindDinoByName(dino->name) : nullptr;
            record && record->unclaimedCards > 0) {
            const int cards = record->unclaimedCards;
            return Send("claim " + std::to_string(cards) + " " + dino->name + " cards",
                        [dino, cards] { MetagameEvents::ClaimDinoCards(dino, cards); });
        }
    for (const auto& shot : world.DeployedShots())
        if (const ShotSaveData* record = shot ? save.shots.FindShotByName(shot->name) : nullptr;
            record && record->unclaimedCards > 0) {
            const int cards = record->unclaimedCards;
            return Send("claim " + std::to_string(cards) + " " + shot->name + " cards",
                        [shot, cards] { MetagameEvents::ClaimShotCards(shot, cards); });
        }

    for (const auto& dino : world.DeployedDinos()) {
        DinoSaveData* record = dino ? save.dinos.FindDinoByName(dino->name) : nullptr;
        if (!record || !record->isUnlocked) continue;
        if (record->HasTrainingTimerStarted()) {
            if (!time) continue;
            TrainingSkipOffer offer = TrainingSkipOffer::ForDino(*dino, *record, *time);
            if (offer.price > save.currency.diamonds) continue;
            return Send("skip " + offer.name + " for " + std::to_string(offer.price) + " diamonds", [dino, offer] {
                if (offer.price > 0) MetagameEvents::SpendDiamonds(offer.price, AnalyticsCurrencySink::DinoUpgrade, offer.name);
                MetagameEvents::FinishTrainingDino(dino);
            });
        }
        if (!save.dinos.CanUpgrade(*dino, save.currency)) continue;
        LevelUpgradeCost cost = UpgradeCosts::CostAt(dino->upgrade.costs.get(), save.dinos.GetDinoLevel(*dino));
        if (HasWait(cost)) return Send("train " + dino->name, [dino] { MetagameEvents::StartTrainingDino(dino); });
        return Send("level up " + dino->name, [dino] { MetagameEvents::LevelUpDino(dino); });
    }
    for (const auto& shot : world.DeployedShots()) {
        const ShotSaveData* record = shot ? save.shots.FindShotByName(shot->name) : nullptr;
        if (!record || !record->isUnlocked || !save.shots.CanUpgrade(*shot, save.currency)) continue;
        return Send("level up " + shot->name, [shot] { MetagameEvents::LevelUpShot(shot); });
    }
    const HeroUnitConfig* hero = rootConfig->game ? rootConfig->game->hero.get() : nullptr;
    if (hero) {
        for (const auto& stat : hero->upgrade.stats) {
            if (!stat || stat->stat == StatConfig::Stat::SpawnLevel) continue;
            if (save.hero.HasTrainingTimerStarted(stat->stat)) {
                if (!time) continue;
                TrainingSkipOffer offer = TrainingSkipOffer::ForHeroStat(*hero, save.hero, *stat, *time);
                if (offer.price > save.currency.diamonds) continue;
                return Send("skip " + offer.name + " for " + std::to_string(offer.price) + " diamonds", [stat, offer] {
                    if (offer.price > 0)
                        MetagameEvents::SpendDiamonds(offer.price, AnalyticsCurrencySink::HeroUpgrade, offer.name);
                    MetagameEvents::FinishTrainingHeroStat(stat);
                });
            }
            if (!save.hero.CanUpgradeStat(*hero, *stat, save.currency)) continue;
            LevelUpgradeCost cost = UpgradeCosts::CostAt(hero->upgrade.costs.get(), save.hero.GetLevel(stat->stat));
            if (HasWait(cost)) return Send("train hero " + stat->name, [stat] { MetagameEvents::StartTrainingHeroStat(stat); });
            return Send("level up hero " + stat->name, [stat] { MetagameEvents::LevelUpHeroStat(stat); });
        }
    }
    return false;
}

std::optional<std::string> WorldMapPlayer::Play(const std::vector<CampaignPlayedLevel>& played) {
    if (didStartLevel || !rootConfig || !rootConfig->playerSaveData) return std::nullopt;
    if (DoOneMetagameAction()) return std::nullopt;
    int won = 0;
    for (const CampaignPlayedLevel& p : played) won += p.isWon ? 1 : 0;
    if (won >= levelsToPlay) return Stop("played " + std::to_string(won) + " levels");
    std::optional<LevelId> next = CampaignBot::NextLevel(*rootConfig);
    if (!next) return Stop("every level of the world is won; the campaign stops at the last level");
    if (!CampaignBot::IsLevelOpen(*rootConfig, *next)) return Stop("level " + next->AsIdString() + " is still locked");
    if (attemptedLevel != next) {
        attemptedLevel = next;
        attempts = 0;
    }
    if (attempts >= attemptsPerLevel)
        return Stop("level " + next->AsIdString() + " was lost " + std::to_string(attempts) + " times");
    PlayerSaveData& save = *rootConfig->playerSaveData;
    if (save.currency.energy < 1 && !didTryBuyingEnergy) {
        // Out of energy: buy some when the shop sells it and the player can pay, as the
        // out-of-energy window offers; else wait.
        didTryBuyingEnergy = true;
        if (engine::Ref<ShopItemConfig> item = AffordableEnergyItem(*rootConfig, save)) {
            Send("buy " + item->name, [item] { MetagameEvents::BuyShopItem(item, std::nullopt); });
            return std::nullopt;
        }
    }
    if (save.currency.energy < 1) {
        // Out of energy: wait for the refill on the simulated clock.
        if (!clock || !rootConfig->energy) return Stop("out of energy");
        clock->Advance(engine::TimeSpan::FromSeconds(rootConfig->energy->RefreshTimeInSeconds() + 1.0));
        engine::Log::Info("Campaign: out of energy, waiting for the refill");
        return std::nullopt;
    }
    // The deck selection: up to three boosters from the stock, one of each spell.
    constexpr std::size_t kMaxBoosters = 3;
    std::vector<engine::Ref<SpellConfig>> boosters;
    for (const auto& spell : rootConfig->world->DeployedSpells())
        if (spell && boosters.size() < kMaxBoosters && save.spells.IsUnlocked(*spell) &&
            save.spells.GetBoosterCount(*spell) > 0)
            boosters.push_back(spell);
    didStartLevel = true;
    ++attempts;
    Send("start level " + next->AsIdString() + " with " + std::to_string(boosters.size()) + " boosters",
         [next, boosters] { MetagameEvents::LevelStart(*next, boosters); });
    return std::nullopt;
}

} // namespace fern
