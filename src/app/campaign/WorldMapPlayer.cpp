#include "app/campaign/WorldMapPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/campaign/BotFinger.h"
#include "app/campaign/SimulatedClock.h"
#include "app/campaign/StarChase.h"
#include "battle_ui/ButtonController.h"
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
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/windows/WindowController.h"
#include "engine/ui/windows/WindowsManager.h"
#include "metagame/MetagameEvents.h"
#include "metagame/ShopRules.h"
#include "metagame/TrainingSkipOffer.h"
#include "save/PlayerSaveData.h"
#include "save/UpgradeCosts.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/LevelDotController.h"
#include "worldmap/LevelDotsPanel.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/OutOfEnergyWindow.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopCardController.h"
#include "worldmap/shop/ShopDetailsDialog.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/shop/SpecialOfferWindow.h"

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

/// Whether the out-of-energy window offers a purchase the player can make now.
bool OutOfEnergyWindowSells(const RootConfig& root, const PlayerSaveData& save) {
    const EnergyShopItemConfig* item = root.energy ? root.energy->shopItem.get() : nullptr;
    return item && root.shop && root.shop->IsShopUnlocked(save.unlockables) && ShopRules::CanAffordShopItem(*item, save.currency);
}

} // namespace

namespace {

/// The energy counter's button on the map's bar: it opens the out-of-energy window.
engine::Button* EnergyCounterButton(engine::Scene& scene) {
    engine::GameObject* hud = nullptr;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name == "World Map HUD") hud = root;
    return hud ? BotFinger::FindButton(scene, "Energy Button", hud) : nullptr;
}

} // namespace

bool WorldMapPlayer::IsTransitioning(engine::Scene& scene) {
    std::vector<engine::WindowsManager*> managers;
    scene.FindObjectsOfType(managers);
    for (engine::WindowsManager* manager : managers)
        if (manager->IsTransitioning()) return true;
    return false;
}

bool WorldMapPlayer::BuyEnergyThroughWindow(engine::Scene& scene, BotFinger& finger) {
    auto* window = scene.FindObjectOfType<OutOfEnergyWindow>();
    if (window && window->IsOpen()) {
        if (window->IsAnimating()) return true;
        didTryBuyingEnergy = true;
        // Bought when the player can pay; otherwise the window is read and closed, and the
        // refill waited for.
        const bool buy = OutOfEnergyWindowSells(*rootConfig, *rootConfig->playerSaveData);
        engine::Button* button = BotFinger::FindButton(scene, buy ? "Buy Energy Button" : "Close Button", &window->gameObject());
        if (!button || !finger.Tap(*button)) return false;
        ++windowsPlayer.actions.outOfEnergy;
        if (buy) {
            engine::Log::Info("Campaign: bought energy in the out-of-energy window");
            ++windowsPlayer.actions.shop;
        } else {
            engine::Log::Info("Campaign: closed the out-of-energy window");
        }
        return true;
    }
    // A finger still lifting from the last press, or a window still closing (its dark
    // background fades for a moment after it), is waited for.
    constexpr int kPatienceFrames = 120;
    if (finger.IsBusy() || IsTransitioning(scene)) return true;
    engine::Button* open = EnergyCounterButton(scene);
    if (open && finger.Tap(*open)) return true;
    if (open && ++framesWaitedForEnergyCounter < kPatienceFrames) return true;
    didTryBuyingEnergy = true;  // no way into the window: wait for the refill instead
    return false;
}

bool WorldMapPlayer::AnswerSpecialOffer(engine::Scene& scene, BotFinger& finger) {
    auto* window = scene.FindObjectOfType<SpecialOfferWindow>();
    if (!window || !window->IsOpen() || window->IsAnimating()) return false;
    const SpecialOfferBundleShopItemConfig* bundle = window->model.specialOfferShopItem.get();
    const bool canPay = bundle && ShopRules::CanAffordShopItem(*bundle, rootConfig->playerSaveData->currency) &&
                        window->view.buyButton && window->view.buyButton->model.buttonState == BuyButtonState::Active;
    engine::Button* button = BotFinger::FindButton(scene, canPay ? "Offer Buy Button" : "Close Button", &window->gameObject());
    if (!button || !finger.Tap(*button)) return false;
    ++windowsPlayer.actions.specialOffer;
    if (canPay) ++windowsPlayer.actions.shop;
    engine::Log::Info(std::string("Campaign: ") + (canPay ? "bought " : "closed ") + "the special offer " + (bundle ? bundle->name : ""));
    return true;
}

bool WorldMapPlayer::TakeFreeShopGift(engine::Scene& scene, BotFinger& finger) {
    auto* windowsManager = scene.FindObjectOfType<WorldMapWindowsManager>();
    ShopWindow* shop = windowsManager ? windowsManager->windows.shopWindow : nullptr;  // inactive while closed
    if (!shop || !rootConfig->shop || !rootConfig->timeService) return false;
    if (isInShopForGift) {
        if (!shop->IsOpen()) {
            isInShopForGift = false;
            return false;
        }
        if (shop->IsAnimating()) return true;
        auto press = [&](const char* name, const engine::GameObject* within) {
            engine::Button* button = BotFinger::FindButton(scene, name, within);
            return button && finger.Tap(*button);
        };
        ShopDetailsDialog* details = shop->view.detailsDialog;
        if (details && details->IsShown()) {
            if (details->view.buyButton->model.buttonState == BuyButtonState::Active && press("Details Buy Button", &details->gameObject())) {
                engine::Log::Info("Campaign: took the free gift in the shop");
                ++windowsPlayer.actions.shop;
                return true;
            }
            return press("Details Close Button", &details->gameObject());
        }
        std::vector<ShopCardController*> cards;
        scene.FindObjectsOfType(cards);
        for (ShopCardController* card : cards)
            if (card->gameObject().ActiveInHierarchy() && card->IsInteractable() && card->model.shopItemConfig &&
                card->model.shopItemConfig->currency == ShopCurrency::Free && card->view.button &&
                card->view.button->view.button && finger.Tap(*card->view.button->view.button))
                return true;
        isInShopForGift = false;
        return press("Close Button", &shop->gameObject());
    }
    const PlayerSaveData& save = *rootConfig->playerSaveData;
    if (didVisitShopForGift || MetagameWindowsPlayer::IsMapPresenting(scene) || !rootConfig->shop->IsShopUnlocked(save.unlockables) ||
        rootConfig->shop->CountUnclaimedFreeItems(*rootConfig->timeService, save.dailyOffers) <= 0)
        return false;
    std::vector<engine::WindowController*> windows;
    scene.FindObjectsOfType(windows);
    for (engine::WindowController* window : windows)
        if (window->IsOpen()) return false;  // the map first, then the shop
    engine::Button* open = BotFinger::FindButton(scene, "Shop Button", nullptr);
    if (!open || !finger.Tap(*open)) return false;
    didVisitShopForGift = isInShopForGift = true;
    return true;
}

void WorldMapPlayer::Reset() {
    didStartLevel = didTryBuyingEnergy = didVisitShopForGift = isInShopForGift = boostersAsked = false;
    framesWaitedForEnergyCounter = 0;
    actionsThisVisit = 0;
    lookedAtWindow = nullptr;
    framesLookedAt = 0;
    windowsPlayer.Reset();
    windowsPlayer.rootConfig = rootConfig;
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

bool WorldMapPlayer::HasLookedAtWindows(engine::Scene& scene) {
    // A window layer in motion ignores taps; wait for it to stand still.
    if (IsTransitioning(scene)) {
        lookedAtWindow = nullptr;
        framesLookedAt = 0;
        return false;
    }
    std::vector<engine::WindowController*> windows;
    scene.FindObjectsOfType(windows);
    engine::WindowController* steady = nullptr;
    for (engine::WindowController* window : windows)
        if (window->IsOpen()) {
            if (window->IsAnimating()) {
                // Looked at afresh once it stands still (the same window may come back).
                lookedAtWindow = nullptr;
                framesLookedAt = 0;
                return false;
            }
            steady = window;
        }
    if (steady != lookedAtWindow) {
        lookedAtWindow = steady;
        framesLookedAt = 0;
    }
    return !steady || ++framesLookedAt >= CampaignBot::kLookFrames;
}

bool WorldMapPlayer::PressOnMap(engine::Scene& scene, BotFinger& finger, bool closeWindows) {
    auto press = [&](const char* name, const engine::GameObject* within) {
        engine::Button* button = BotFinger::FindButton(scene, name, within);
        if (!button || !finger.Tap(*button)) return false;
        engine::Log::Info(std::string("Campaign: pressed ") + name);
        ++actionsThisVisit;
        return true;
    };
    // What the map presents: the unlock window, the chest a tapped island chest opens, a ready
    // island chest.
    for (const char* name : {"Unlock OK Button", "Continue Button", "Island Chest"})
        if (press(name, nullptr)) return true;
    if (!closeWindows) return false;
    // A window this player has no use for (a prompt, an offer) is closed, as a person would
    // close it; deck selection is played below.
    std::vector<engine::WindowController*> windows;
    scene.FindObjectsOfType(windows);
    for (engine::WindowController* window : windows) {
        if (!window->IsOpen() || dynamic_cast<DeckSelectionWindow*>(window)) continue;
        for (const char* name : {"Maybe Later Button", "Close Button"})
            if (press(name, &window->gameObject())) return true;
    }
    return false;
}

bool WorldMapPlayer::IsAWindowPresenting(engine::Scene& scene) {
    std::vector<engine::WindowController*> windows;
    scene.FindObjectsOfType(windows);
    for (engine::WindowController* window : windows)
        if (window->IsOpen() && !dynamic_cast<DeckSelectionWindow*>(window)) return true;
    return false;
}

void WorldMapPlayer::TapLevelDot(LevelDotsPanel& dots, const LevelId& level, BotFinger& finger) {
    LevelDotController* dot = dots.FindLevelDotByLevelId(level);
    ButtonController* button = dot ? dot->view.buttonController : nullptr;
    if (!button || !button->view.button || !button->gameObject().ActiveInHierarchy()) return;
    if (finger.Tap(*button->view.button)) {
        engine::Log::Info("Campaign: tapped the level dot " + level.AsIdString());
        return;
    }
    // Off the screen (or under something): drag the map to bring it to the middle.
    const engine::Vector2 at = engine::UiPointer::ScreenPoint(engine::RectTransform::Of(button->gameObject()));
    const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    const float dx = std::clamp(middle.x - at.x, -engine::Screen::width() * 0.4f, engine::Screen::width() * 0.4f);
    if (std::abs(dx) < 4.f) return;  // in view but covered: wait for whatever covers it
    finger.Swipe(middle, {middle.x + dx, middle.y});
}

bool WorldMapPlayer::WantsBoosters(bool isReplay) const {
    // Boosters are few (a handful per island): they are kept for a level that has beaten the
    // player once, unless the tutorial asks for them.
    return boostersAsked || (!isReplay && attempts > 0);
}

void WorldMapPlayer::PlayDeckSelection(DeckSelectionWindow& deck, const LevelId& level, BotFinger& finger,
                                       bool takeBoosters, bool countsAsAttempt) {
    if (deck.IsAnimating() || deck.IsStarting() || deck.model.levelId != level) return;
    // Up to three boosters from the stock, one of each spell, ticked like a player ticks them.
    for (int slot = 0; takeBoosters && slot < DeckSelectionWindow::kSpellSlots; ++slot) {
        const DeckSelectionWindow::SpellSlotModel& model = deck.SpellSlot(slot);
        if (!model.active || model.isSelected || model.isLockedByLevel || !model.canBeSelected || model.spellCount <= 0)
            continue;
        if (deck.CountSelectedSpells() >= DeckSelectionWindow::kMaxBoosters) break;
        ButtonController* button = deck.view.spellSlots[static_cast<std::size_t>(slot)].button;
        if (button && button->view.button && finger.Tap(*button->view.button)) {
            engine::Log::Info("Campaign: ticked the booster " + (model.spellConfig ? model.spellConfig->name : ""));
            return;
        }
    }
    ButtonController* play = deck.view.playButton;
    if (!play || !play->view.button || !finger.Tap(*play->view.button)) return;
    engine::Log::Info("Campaign: pressed play for level " + level.AsIdString() + " with " +
                      std::to_string(deck.ChosenBoosters().size()) + " boosters");
    didStartLevel = true;
    boostersAsked = false;
    if (countsAsAttempt) ++attempts;
}

bool WorldMapPlayer::DoOneMetagameAction(bool claimsToo, bool upgradesToo) {
    // A visit's actions are few; the cap keeps a refused action from repeating forever.
    constexpr int kActionsPerVisit = 60;
    if (actionsThisVisit >= kActionsPerVisit || !rootConfig || !rootConfig->world) return false;
    PlayerSaveData& save = *rootConfig->playerSaveData;
    WorldConfig& world = *rootConfig->world;
    const TimeService* time = rootConfig->timeService.get();

    // The map claims the reward-track progress, the items of a won level and the islands
    // itself; its island chest is tapped (PressOnMap).
    if (claimsToo && save.rewardTrack.unclaimedProgress > 0)
        return Send("claim reward-track progress", [] { MetagameEvents::ClaimRewardTrackProgress(); });
    for (const auto& unlockable : claimsToo ? world.FindAllUnlockables() : std::vector<engine::Ref<UnlockableConfig>>{})
        if (unlockable && save.unlockables.CanClaim(*unlockable))
            return Send("claim " + unlockable->name, [unlockable] {
                MetagameEvents::ClaimUnlockable(unlockable, AnalyticsCurrencySource::LevelChest);
            });
    for (std::size_t i = 0; claimsToo && i < save.worldMap.islands.size() && i < world.islands.size(); ++i) {
        const IslandSaveData& island = save.worldMap.islands[i];
        if (island.isUnlocked && !island.isClaimed && world.islands[i]) {
            auto config = world.islands[i];
            return Send("claim island " + std::to_string(i + 1), [config] { MetagameEvents::ClaimIsland(config, false); });
        }
    }

    if (!upgradesToo) return false;  // the upgrade window does them (MetagameWindowsPlayer)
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

std::optional<std::string> WorldMapPlayer::Play(engine::Scene& scene, BotFinger& finger,
                                                const std::vector<CampaignPlayedLevel>& played) {
    if (didStartLevel || !rootConfig || !rootConfig->playerSaveData) return std::nullopt;
    auto* dots = scene.FindObjectOfType<LevelDotsPanel>();
    // The map's own presentations first: the unlock window waits for its button, a ready
    // island chest for a tap.
    // A person reads a window before pressing it.
    if (dots && !HasLookedAtWindows(scene)) return std::nullopt;
    // An out-of-energy window the player opened to buy energy is played before the windows
    // this player closes.
    if (dots && !didTryBuyingEnergy && rootConfig->playerSaveData->currency.energy < 1) {
        auto* outOfEnergy = scene.FindObjectOfType<OutOfEnergyWindow>();
        if (outOfEnergy && outOfEnergy->IsOpen() && BuyEnergyThroughWindow(scene, finger))
            return std::nullopt;
    }
    if (dots && AnswerSpecialOffer(scene, finger)) return std::nullopt;
    if (dots && TakeFreeShopGift(scene, finger)) return std::nullopt;
    if (dots && PressOnMap(scene, finger, false)) return std::nullopt;
    // A star chase goes straight back into the level just won: the upgrades its coins pay for
    // wait until the replay is over.
    const std::optional<LevelId> replay = StarChase::LevelToReplay(*rootConfig, played);
    // Level-ups, trainings, skips and the track's claims through their windows.
    windowsPlayer.rootConfig = rootConfig;
    if (dots && !replay && windowsPlayer.Play(scene, finger)) return std::nullopt;
    if (dots && PressOnMap(scene, finger, true)) return std::nullopt;
    // A window still presenting (the chest's cards fly out one by one) is watched to its end:
    // what it claims is not claimed a second time behind its back.
    if (dots && IsAWindowPresenting(scene)) return std::nullopt;
    // The map's queue has more to present (the next unlock, an offer): it is waited for.
    if (dots && MetagameWindowsPlayer::IsMapPresenting(scene)) return std::nullopt;
    if (DoOneMetagameAction(dots == nullptr, !replay && (dots == nullptr || !MetagameWindowsPlayer::HasWindows(scene))))
        return std::nullopt;
    int won = 0;
    for (const CampaignPlayedLevel& p : played) won += p.isWon && !p.isReplay ? 1 : 0;
    // A replay of the level just won comes before the stop: a run's levels have their stars
    // chased as a longer run would chase them.
    std::optional<LevelId> next = CampaignBot::NextLevel(*rootConfig);
    if (!replay) {
        if (won >= levelsToPlay) return Stop("played " + std::to_string(won) + " levels");
        if (!next) return Stop("every level of the world is won; the campaign stops at the last level");
        if (!CampaignBot::IsLevelOpen(*rootConfig, *next)) return Stop("level " + next->AsIdString() + " is still locked");
        if (attemptedLevel != next) {
            attemptedLevel = next;
            attempts = 0;
        }
        if (attempts >= attemptsPerLevel)
            return Stop("level " + next->AsIdString() + " was lost " + std::to_string(attempts) + " times");
    }
    const LevelId target = replay ? *replay : *next;
    PlayerSaveData& save = *rootConfig->playerSaveData;
    if (save.currency.energy < 1 && !didTryBuyingEnergy) {
        // Out of energy: buy some when the shop sells it and the player can pay, as the
        // out-of-energy window offers; else wait. On the map that is the window itself: the
        // energy counter's button opens it, its buy button buys.
        if (dots && rootConfig->shop && rootConfig->shop->IsShopUnlocked(save.unlockables)) {
            if (BuyEnergyThroughWindow(scene, finger)) return std::nullopt;
        } else if (engine::Ref<ShopItemConfig> item = AffordableEnergyItem(*rootConfig, save); item && !dots) {
            didTryBuyingEnergy = true;
            Send("buy " + item->name, [item] { MetagameEvents::BuyShopItem(item, std::nullopt); });
            return std::nullopt;
        } else {
            didTryBuyingEnergy = true;
        }
    }
    if (save.currency.energy < 1) {
        // Out of energy: wait for the refill on the simulated clock.
        if (!clock || !rootConfig->energy) return Stop("out of energy");
        clock->Advance(engine::TimeSpan::FromSeconds(rootConfig->energy->RefreshTimeInSeconds() + 1.0));
        engine::Log::Info("Campaign: out of energy, waiting for the refill");
        return std::nullopt;
    }
    const bool takeBoosters = WantsBoosters(replay.has_value());
    if (dots) {
        if (auto* deck = scene.FindObjectOfType<DeckSelectionWindow>(); deck && deck->IsOpen())
            PlayDeckSelection(*deck, target, finger, takeBoosters, !replay);
        else
            TapLevelDot(*dots, target, finger);
        return std::nullopt;
    }
    // A scene without the map's widgets: the level starts as deck selection would start it.
    constexpr std::size_t kMaxBoosters = 3;
    std::vector<engine::Ref<SpellConfig>> boosters;
    for (const auto& spell : rootConfig->world->DeployedSpells())
        if (takeBoosters && spell && boosters.size() < kMaxBoosters && save.spells.IsUnlocked(*spell) &&
            save.spells.GetBoosterCount(*spell) > 0)
            boosters.push_back(spell);
    didStartLevel = true;
    if (!replay) ++attempts;
    Send(std::string(replay ? "replay" : "start") + " level " + target.AsIdString() + " with " + std::to_string(boosters.size()) + " boosters",
         [target, boosters] { MetagameEvents::LevelStart(target, boosters); });
    return std::nullopt;
}

} // namespace fern
