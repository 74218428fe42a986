// The metagame controller's level flow, hints, debug gesture and save announcements, in a real
// engine with the controller enabled as the world map runs it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "metagame/CurrencyRules.h"
#include "metagame/MetagameControllerFixture.h"

namespace fern::test {
namespace {

using MetagameControllerTest = MetagameControllerFixture;

// Builds the result of a played level from the world's own config. The id must exist in the world
// and newStars may be at most 3, since both are used as indices without a check.
LevelCompletedEvent Result(MetagameControllerFixture& f, LevelId id, bool isWon, int oldStars, int newStars,
                           int gatesDestroyed) {
    IslandLevelConfig& level = f.world.world->islands[static_cast<std::size_t>(id.islandIdx)]
                                   ->levels[static_cast<std::size_t>(id.levelIdx)];
    LevelCompletedEvent event;
    event.isWon = isWon;
    event.levelId = id;
    event.level = level.levelConfig;
    event.oldStars = oldStars;
    event.newStars = newStars;
    const StarChestConfig* chests[] = {&level.chest1, &level.chest2, &level.chest3};
    // Just the newly earned stars bring a chest: going from 0 to 2 stars adds chests 1 and 2,
    // going from 1 to 2 adds chest 2 alone. A loss adds none.
    if (isWon)
        for (int star = oldStars; star < newStars; ++star) event.rewardChests.push_back(*chests[star]);
    event.gatesDestroyed = gatesDestroyed;
    // The bonus does not depend on winning, so a lost level with one gate down still carries 50
    // coins.
    event.coinBonus = level.gateCoinBonus * gatesDestroyed;
    return event;
}

TEST_F(MetagameControllerTest, StarChestsArePaidBeforeTheStarsAreRecordedThenTheGateBonus) {
    Enable();
    Step();
    Save().rewardTrack.isUnlocked = true;
    const int coinsBefore = Save().currency.coins;
    const int diamondsBefore = Save().currency.diamonds;
    // Registered after the controller, so it sees each event once the controller has dealt with
    // it.
    MetagameListener listener(Save());

    LevelCompletedEvent result = Result(*this, LevelId(0, 0), true, 0, 2, 2);
    MetagameEventService::Instance().Send(result);

    // Two star chests and the gate bonus make three coin gains. The diamonds in the second chest
    // are not coin events and do not count here.
    ASSERT_EQ(listener.coinGains.size(), 3u);
    EXPECT_EQ(listener.coinGains[0].coins, 10);
    EXPECT_EQ(listener.coinGains[1].coins, 20);
    for (int i : {0, 1}) {
        EXPECT_EQ(listener.coinGains[static_cast<std::size_t>(i)].analyticsSource, AnalyticsCurrencySource::StarChest);
        EXPECT_EQ(listener.coinGains[static_cast<std::size_t>(i)].analyticsItem, "1-1");
        EXPECT_TRUE(listener.coinGains[static_cast<std::size_t>(i)].needsClaiming);
        EXPECT_EQ(listener.starsSeen[static_cast<std::size_t>(i)], 0) << "chest paid before the stars are recorded";
    }
    EXPECT_EQ(listener.coinsSeen[0], coinsBefore + 10) << "listeners see the record already changed";
    const GainCoinsEvent& bonus = listener.coinGains[2];
    // Two gates at 50 coins each.
    EXPECT_EQ(bonus.coins, 100);
    EXPECT_EQ(bonus.analyticsSource, AnalyticsCurrencySource::GateBonus);
    EXPECT_EQ(bonus.analyticsItem, "1-1");
    EXPECT_FALSE(bonus.needsClaiming);
    EXPECT_EQ(listener.starsSeen[2], 2);

    // 10 + 20 from the chests and 100 from the gates. The bonus needs no claiming, so the
    // unclaimed part below holds just the 30.
    EXPECT_EQ(Save().currency.coins, coinsBefore + 130);
    EXPECT_EQ(Save().currency.diamonds, diamondsBefore + 2);
    EXPECT_EQ(Save().unclaimedCurrency.coins, 30) << "star chests wait for the result screen's claim";
    EXPECT_EQ(Save().unclaimedCurrency.diamonds, 2);
    const LevelSaveData level = Save().worldMap.GetLevelSaveDataById(LevelId(0, 0));
    EXPECT_EQ(level.winCount, 1);
    EXPECT_EQ(level.acquiredStars, 2);
    EXPECT_EQ(Save().rewardTrack.progress, 2);
}

TEST_F(MetagameControllerTest, ALossCountsAsFailedButStillPaysGatesAndCoolsHintsDown) {
    Enable();
    Step();
    Save().rewardTrack.isUnlocked = true;
    // Both cooldowns start above zero so that a drop by one is visible.
    Save().hints.upgradeHintCooldown = 3;
    Save().hints.boosterHintCooldown = 3;
    const int coinsBefore = Save().currency.coins;

    LevelCompletedEvent result = Result(*this, LevelId(0, 1), false, 0, 0, 1);
    MetagameEventService::Instance().Send(result);

    const LevelSaveData level = Save().worldMap.GetLevelSaveDataById(LevelId(0, 1));
    EXPECT_EQ(level.looseCount, 1);
    EXPECT_EQ(level.winCount, 0);
    EXPECT_EQ(Save().hints.upgradeHintCooldown, 2);
    EXPECT_EQ(Save().hints.boosterHintCooldown, 2);
    // No star was won here, so the progress of 1 comes from the single destroyed gate.
    EXPECT_EQ(Save().rewardTrack.progress, 1);
    EXPECT_EQ(Save().currency.coins, coinsBefore + 50);
}

TEST_F(MetagameControllerTest, AResultForALevelOutsideTheWorldIsLoggedAndNotRecorded) {
    Enable();
    Step();
    auto stranger = Named<SimpleLevelConfig>("Stranger");
    // The level id is left unset and the level is not part of the world. The win, stars and bonus
    // are filled in so that recording or paying any of them would show up in the save.
    LevelCompletedEvent result;
    result.isWon = true;
    result.level = stranger;
    result.newStars = 3;
    result.coinBonus = 50;
    result.gatesDestroyed = 1;
    const std::string before = Save().ToJson();
    engine::LogCapture log;
    MetagameEventService::Instance().Send(result);
    EXPECT_TRUE(log.Contains("Level 'Stranger' (without id!) completed with 3 stars."));
    EXPECT_EQ(Save().ToJson(), before);
}

TEST_F(MetagameControllerTest, TheIslandChestUnlocksWithTheIslandsLastStar) {
    auto spittyUnlock = Named<DinoUnlockConfig>("Spitty Unlock");
    spittyUnlock->dino = world.rareA;
    // The unlockable hangs on the first level, so its dino is unlocked by the first win while the
    // chest still waits for the third.
    IslandLevel(LevelId(0, 0)).unlockables = {spittyUnlock};
    Enable();
    Step();
    const auto& chest = *world.world->islands[0]->chest;

    for (int j = 0; j < kLevelsPerIsland; ++j) {
        EXPECT_FALSE(Save().unlockables.HasUnlocked(chest)) << "before level " << j;
        LevelCompletedEvent result = Result(*this, LevelId(0, j), true, 0, 3, 2);
        // A new capture for each level, so the unlock message can be pinned to the last win and is
        // not carried over from an earlier one.
        engine::LogCapture log;
        MetagameEventService::Instance().Send(result);
        EXPECT_EQ(log.Contains("Island chest 'Island Chest 1' is unlocked."), j == kLevelsPerIsland - 1);
    }
    EXPECT_TRUE(Save().unlockables.HasUnlocked(chest));
    EXPECT_FALSE(Save().unlockables.HasClaimed(chest)) << "claimed later from the map";
    EXPECT_TRUE(Save().unlockables.HasUnlocked(*spittyUnlock));
    // Fatal, because the next line dereferences the dino that was found.
    ASSERT_TRUE(Save().dinos.FindDinoByName("Rare A"));
    EXPECT_TRUE(Save().dinos.FindDinoByName("Rare A")->isUnlocked);
}

// One call of the hint check. The stars are those held before and after the level, and
// isAffordable decides whether the save gets coins for an upgrade.
struct HintCase {
    LevelId levelId;
    int oldStars;
    int newStars;
    bool isAffordable;
    bool expected;
};

// The box spans islands 2 to 5 and levels 2 to 6, edges included. Inside it a result below three
// stars arms the hint, except a first win that brings two stars at once: 0->2 does not arm it,
// while 1->2 and 2->2 do.
TEST_F(MetagameControllerTest, TheUpgradeHintIsArmedOnlyInsideItsBoxAndOnlyWhenAffordable) {
    const HintCase cases[] = {
        {LevelId::Humanized(2, 3), 0, 1, true, true},
        {LevelId::Humanized(2, 3), 0, 2, true, false},  // a clean two-star first win
        {LevelId::Humanized(2, 3), 0, 1, false, false}, // nothing to upgrade
        {LevelId::Humanized(2, 2), 1, 2, true, true},   // box corners
        {LevelId::Humanized(5, 6), 2, 2, true, true},
        {LevelId::Humanized(1, 4), 0, 1, true, false},  // outside the islands of the box
        {LevelId::Humanized(3, 7), 0, 1, true, false},  // outside the levels of the box
        {LevelId::Humanized(3, 1), 0, 1, true, false},
        {LevelId::Humanized(2, 3), 2, 3, true, false},  // three stars
        {LevelId::Humanized(2, 3), 3, 3, true, false},
    };
    MetagameController& metagame = Enable();
    Step();
    // One level config serves all cases. It supplies the inventory to look for upgrades in, while
    // the box is tested on the id alone, which need not exist in this small world.
    const LevelConfig& level = *IslandLevel(LevelId(0, 0)).levelConfig;
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.levelId.AsIdString() + " " + std::to_string(c.oldStars) + "->" + std::to_string(c.newStars));
        Save().currency.coins = c.isAffordable ? 1000 : 0;
        // Starts as the opposite of the expected value, so the call has to write the flag in both
        // directions and a check that did nothing would fail.
        Save().hints.upgradeHintAvailable = !c.expected;
        Save().hints.upgradeHintCooldown = 2;
        metagame.CheckForUpgradeHint(c.levelId, level, c.oldStars, c.newStars);
        EXPECT_EQ(Save().hints.upgradeHintAvailable, c.expected);
        // The cooldown drops by one in every case, whether or not the hint is armed.
        EXPECT_EQ(Save().hints.upgradeHintCooldown, 1);
    }
}

TEST_F(MetagameControllerTest, StartingALevelWritesTheRunStateSpendsEnergyAndLoadsTheBattle) {
    Enable();
    Step();
    MetagameListener listener(Save());
    // Full energy with a stopped timer is the state in which spending one point has to start the
    // refill.
    ASSERT_EQ(Save().currency.energy, 5);
    ASSERT_FALSE(TimerStartMinutesAgo());
    // The same booster twice, to show that duplicates reach the battle and are not merged.
    std::vector<engine::Ref<SpellConfig>> boosters = {world.shield, world.shield};

    MetagameEvents::LevelStart(LevelId(0, 2), boosters);

    EXPECT_EQ(Save().currency.energy, 4);
    ASSERT_TRUE(TimerStartMinutesAgo()) << "the refill starts below the maximum";
    EXPECT_NEAR(*TimerStartMinutesAgo(), 0.0, 0.02);
    // The run state is kept in the shared root config, which outlives the change of scene, while
    // the last played level goes into the save.
    EXPECT_EQ(world.root->island, world.world->islands[0]);
    EXPECT_EQ(world.root->level, IslandLevel(LevelId(0, 2)).levelConfig);
    EXPECT_EQ(world.root->chosenBoosters, boosters);
    EXPECT_EQ(Save().worldMap.lastPlayedLevelId, LevelId(0, 2));
    // In this new save nothing as far as the third level has been played, so starting it raises
    // the maximum and sends the event once.
    ASSERT_EQ(listener.newMaxLevels.size(), 1u);
    EXPECT_EQ(listener.newMaxLevels[0], LevelId(0, 2));

    Step(); // the scene switch happens at the end of the frame
    EXPECT_TRUE(engine->Scenes().IsLoaded("IngameScene"));
    EXPECT_FALSE(engine->Scenes().IsLoaded("WorldMapScene"));
}

TEST_F(MetagameControllerTest, ReplayingAnEarlierLevelKeepsTheRunningTimerAndSendsNoNewMaximum) {
    Enable();
    Step();
    // The maximum lies beyond the level started below, which makes that start a replay.
    Save().worldMap.maxPlayedLevelId = LevelId(1, 1);
    // Energy is already below the maximum of 5 with a period running, so spending another point
    // must not restart that period.
    Save().currency.energy = 3;
    StartEnergyTimerMinutesAgo(12.0);
    MetagameListener listener(Save());

    MetagameEvents::LevelStart(LevelId(0, 1), {});

    EXPECT_EQ(Save().currency.energy, 2);
    ASSERT_TRUE(TimerStartMinutesAgo());
    EXPECT_NEAR(*TimerStartMinutesAgo(), 12.0, 0.02);
    EXPECT_TRUE(listener.newMaxLevels.empty());
    EXPECT_EQ(Save().worldMap.maxPlayedLevelId, LevelId(1, 1));
}

TEST_F(MetagameControllerTest, StartingALevelOutsideTheWorldIsRefusedBeforeAnythingChanges) {
    Enable();
    Step();
    const std::string before = Save().ToJson();
    // Two ways to miss the world: a level index past the end of an existing island, and an island
    // that does not exist. The comparison afterwards shows that no energy was spent before the
    // error.
    EXPECT_THROW(MetagameEvents::LevelStart(LevelId(0, 7), {}), engine::GameError);
    EXPECT_THROW(MetagameEvents::LevelStart(LevelId(5, 0), {}), engine::GameError);
    EXPECT_EQ(Save().ToJson(), before);
}

TEST_F(MetagameControllerTest, ChangesWithinOneFrameAreAnnouncedAndSavedOnceAtItsEnd) {
    auto store = std::make_shared<engine::MemoryPreferenceStore>();
    // The store is attached to the save before the controller is enabled, so that flushes can be
    // counted from memory.
    Save().UsePreferenceStore(store);
    Save().Enable();
    MetagameController& metagame = Enable();
    Step();
    MetagameListener listener(Save());
    // Taken after the first frame, so writes made during start-up are not counted as part of the
    // changes below.
    const int flushes = store->FlushCount();

    // Three separate changes in one frame, which must end up as one announcement and one flush.
    MetagameEvents::GainCoins(5, AnalyticsCurrencySource::Cheat, "", false);
    MetagameEvents::GainDiamonds(1, AnalyticsCurrencySource::Cheat, "", false);
    MetagameEvents::SpendEnergy();
    EXPECT_EQ(listener.announcements, 0) << "coalesced while the controller is enabled";
    EXPECT_EQ(store->FlushCount(), flushes);
    Step();
    EXPECT_EQ(listener.announcements, 1);
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    Step(3);
    EXPECT_EQ(listener.announcements, 1) << "frames without changes announce nothing";
    EXPECT_EQ(store->FlushCount(), flushes + 1);
    Save().Disable();

    // Disabling the last controller ends the once-per-frame mode, so from here on a change to the
    // save is announced straight away.
    metagame.gameObject().SetActive(false);
    listener.announcements = 0;
    // With no handler this changes nothing, so the one announcement counted below comes from the
    // direct coin gift.
    MetagameEvents::SpendEnergy(); // nobody handles it now
    Save().currency.GiveCoins(1);
    EXPECT_EQ(listener.announcements, 1) << "announced at once without an enabled controller";
}

TEST_F(MetagameControllerTest, AnOverspendRaisesAndChangesNothing) {
    Enable();
    Step();
    Save().currency.coins = 100;
    Save().currency.diamonds = 10;
    // The claim below asks for 50. The balance of 100 would cover it, so the error has to come
    // from the unclaimed 30.
    Save().unclaimedCurrency.coins = 30;
    // Runs a frame before the snapshot, so that whatever the frame clocks or pending announcements
    // do is over before the comparison starts.
    Step();
    const std::string before = Save().ToJson();
    MetagameListener listener(Save());

    struct Case {
        const char* message;
        std::function<void()> send;
    };
    // The two spends are one above the balance, 101 of 100 and 11 of 10, so they probe the exact
    // limit.
    const Case cases[] = {
        {"Not enough coins", [] { MetagameEvents::SpendCoins(101, AnalyticsCurrencySink::Shop, "Chest"); }},
        {"Not enough diamonds", [] { MetagameEvents::SpendDiamonds(11, AnalyticsCurrencySink::Shop, "Skin"); }},
        {"Not enough coins", [this] {
             MetagameContext context = controller->Context();
             CurrencyRules::ClaimCoins(context, 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.send();
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error raised";
        } catch (const engine::GameError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The error leaves the controller's handler and passes through the sending call, so the
    // listener registered after it is not reached.
    EXPECT_EQ(listener.eventCount, 0) << "the failed events reach no other listener";
    Step();
    EXPECT_EQ(listener.announcements, 0);
    EXPECT_EQ(Save().ToJson(), before);
}

TEST_F(MetagameControllerTest, TheHiddenSettingsGestureRevealsDebugCheats) {
    // Taken from the controller so that the toggle strings below follow if the required count
    // changes.
    constexpr int n = MetagameController::kDebugGestureToggleCount;
    struct Case {
        const char* name;
        bool debugCheatsHidden;
        std::string toggles; // m = music, s = sound, l = language only
        bool fires;
    };
    // The gesture has an order: n music toggles first, then n sound toggles with nothing in
    // between. The refused cases each break one part of that, or switch the build flag off.
    const Case cases[] = {
        {"n music then n sound", true, std::string(n, 'm') + std::string(n, 's'), true},
        {"a music toggle among the sound toggles restarts", true,
         std::string(n, 'm') + "sm" + std::string(n, 's'), false},
        {"too few music toggles", true, std::string(n - 1, 'm') + std::string(n, 's'), false},
        {"a language change resets", true, std::string(n, 'm') + "l" + std::string(n, 's'), false},
        {"the gesture is off unless the build hides cheats", false, std::string(n, 'm') + std::string(n, 's'),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildConfig->debugCheats = true;
        buildConfig->debugCheatsHidden = c.debugCheatsHidden;
        // The build config is shared by the cases, and the first one sets this flag, so it is put
        // back before the next.
        buildConfig->hiddenDebugCheatsEnabled = false;
        // Builds a new engine and controller for each case, so no toggles counted in the previous
        // case carry over.
        Enable();
        Step();
        MetagameListener listener(Save());
        bool music = true;
        bool sound = true;
        for (char toggle : c.toggles) {
            // The assignment inside the argument flips the local flag and sends its new value. The
            // other settings stay empty, so each event stands for a single kind of toggle.
            if (toggle == 'm') MetagameEvents::ChangeSettings(music = !music, std::nullopt, std::nullopt);
            if (toggle == 's') MetagameEvents::ChangeSettings(std::nullopt, sound = !sound, std::nullopt);
            if (toggle == 'l') MetagameEvents::ChangeSettings(std::nullopt, std::nullopt, std::string("de"));
        }
        EXPECT_EQ(listener.debugCheatsEnabled, c.fires ? 1 : 0);
        EXPECT_EQ(buildConfig->hiddenDebugCheatsEnabled, c.fires);
        EXPECT_EQ(Save().settings.music, music) << "the settings themselves still change";
        // Without this, the next Enable would construct its new engine while the old one and its
        // controller still exist, because the old one is released after the new one is built.
        engine.reset();
    }
}

TEST_F(MetagameControllerTest, TheDebugLevelJumpCompletesEveryLevelBeforeTheTarget) {
    auto shotUnlock = Named<ShotUnlockConfig>("Fire Unlock");
    shotUnlock->shot = world.fire;
    // Placed on a level before the target, so the jump has to deal with unlockables as well as
    // with stars and coins.
    IslandLevel(LevelId(0, 1)).unlockables = {shotUnlock};
    Enable();
    Step();
    const int coinsBefore = Save().currency.coins;

    // The target is the first level of the second island, so the three levels of the first count
    // as won and the target itself stays unplayed.
    MetagameEvents::CheatUnlockLevel(LevelId(1, 0));

    for (int j = 0; j < kLevelsPerIsland; ++j) {
        const LevelSaveData level = Save().worldMap.GetLevelSaveDataById(LevelId(0, j));
        EXPECT_EQ(level.acquiredStars, 3) << j;
        EXPECT_EQ(level.winCount, 1) << j;
    }
    for (int j = 0; j < kLevelsPerIsland; ++j)
        EXPECT_EQ(Save().worldMap.GetLevelSaveDataById(LevelId(1, j)).winCount, 0) << j;
    // Three levels: star chests 10 + 20 + 30 and two gates of 50 each; nothing left to claim.
    EXPECT_EQ(Save().currency.coins, coinsBefore + 3 * (60 + 100));
    // In normal play the star chests would wait here to be claimed. The jump leaves nothing
    // waiting.
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0);
    // The level's own unlockable ends up claimed, while the island chest is unlocked and still has
    // to be claimed from the map.
    EXPECT_TRUE(Save().unlockables.HasClaimed(*shotUnlock));
    EXPECT_TRUE(Save().unlockables.HasUnlocked(*world.world->islands[0]->chest));
}

TEST_F(MetagameControllerTest, HintsBadgesAndPromptsFollowTheirEvents) {
    Enable();
    Step();
    Save().hints.upgradeHintCooldown = 0;
    Save().hints.boosterHintCooldown = 0;
    // Showing a hint starts the cooldown of that kind alone, which is why the other one is checked
    // to be still at 0.
    MetagameEvents::ShowMetagameHint(MetagameHint::Booster);
    EXPECT_GT(Save().hints.boosterHintCooldown, 0);
    EXPECT_EQ(Save().hints.upgradeHintCooldown, 0);
    MetagameEvents::ShowMetagameHint(MetagameHint::Upgrade);
    EXPECT_GT(Save().hints.upgradeHintCooldown, 0);

    Save().dinos.AddUpgradeNotification(*world.snappy);
    Save().dinos.AddUpgradeNotification(*world.rareA);
    MetagameEvents::DinoUpgradeNotificationSeen(world.snappy);
    EXPECT_FALSE(Save().dinos.HasUpgradeNotification(*world.snappy));
    EXPECT_TRUE(Save().dinos.HasUpgradeNotification(*world.rareA));
    // A null dino stands for all of them and clears whatever notifications are left, where a given
    // dino clears just its own.
    MetagameEvents::DinoUpgradeNotificationSeen(nullptr);
    EXPECT_FALSE(Save().dinos.HasUpgradeNotification(*world.rareA));

    MetagameEvents::FeedbackClicked();
    MetagameEvents::RateThisAppClicked();
    EXPECT_TRUE(Save().giveUsFeedback.WasAlreadyClicked());
    EXPECT_TRUE(Save().rateThisApp.WasReviewAlreadyGiven());

    const std::string before = Save().ToJson();
    MetagameEvents::CheatAddBooster(world.shield); // nobody handles it
    EXPECT_EQ(Save().ToJson(), before);
}

} // namespace
} // namespace fern::test

namespace fern::test {
namespace {

TEST_F(MetagameControllerTest, TheFrameClocksFinishTimersOnlyOnceTheirDurationHasPassed) {
    Enable();
    Step();
    const std::string tenHoursAgo = TimeService::WriteGmtTime(Now() - engine::TimeSpan::FromHours(10));
    const std::string oneHourAgo = TimeService::WriteGmtTime(Now() - engine::TimeSpan::FromHours(1));
    // The reference is used before the next frame runs. Later checks look the dino up again.
    DinoSaveData& snappy = Save().dinos.GetOrCreateDino(*world.snappy);
    snappy.trainingTimerStarted = tenHoursAgo; // level 1 trains for ten hours
    // The melee timer belongs to the attack stat, which is the level read below.
    Save().hero.trainingMeleeTimerStarted = tenHoursAgo;
    Save().fasterShotsSaveData.timerStarted = oneHourAgo; // the boost lasts one hour

    // The clock is frozen, so exactly ten hours and one hour have passed. The timers end when more
    // than their duration has gone by, so nothing finishes in this frame.
    Step();
    EXPECT_EQ(Save().dinos.GetDinoLevel(*world.snappy), 1) << "exactly at the end is not past it";
    EXPECT_EQ(Save().hero.GetLevel(StatConfig::Stat::Attack), 1);
    EXPECT_TRUE(Save().fasterShotsSaveData.IsTimerStarted());

    // One second takes all three timers past their end at once, the two trainings and the boost.
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    engine::LogCapture log;
    Step();
    EXPECT_EQ(Save().dinos.GetDinoLevel(*world.snappy), 2);
    EXPECT_FALSE(Save().dinos.FindDinoByName("Snappy")->HasTrainingTimerStarted());
    EXPECT_EQ(Save().hero.GetLevel(StatConfig::Stat::Attack), 2);
    EXPECT_FALSE(Save().hero.HasTrainingTimerStarted(StatConfig::Stat::Attack));
    EXPECT_FALSE(Save().fasterShotsSaveData.IsTimerStarted());
    EXPECT_TRUE(log.Contains("Training finished for Snappy"));
    EXPECT_TRUE(log.Contains("Training finished for Attack"));

    // Finishing cleared the start times, so a further frame finds nothing to finish and the level
    // stays at 2.
    Step();
    EXPECT_EQ(Save().dinos.GetDinoLevel(*world.snappy), 2) << "finished once";
}

} // namespace
} // namespace fern::test

namespace fern::test {
namespace {

TEST_F(MetagameControllerTest, UpgradesCountForTheHintOnlyForWhatTheLevelOffers) {
    world.hero->upgrade.stats.clear(); // nothing to gain from the hero here
    MetagameController& metagame = Enable();
    Step();
    // Here prepare changes the save after it was restored, and withOverride decides whether the
    // probed level names an inventory of its own.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool withOverride;
        bool expected;
    };
    // One card together with the coins is enough for an upgrade. The last case repeats the dino
    // case without the level's inventory and expects no, so upgrades count just for what the level
    // itself lists.
    const Case cases[] = {
        {"nothing affordable", [] {}, true, false},
        {"a dino with cards and coins", [this] { Save().dinos.FindDinoByName("Snappy")->collectedCards = 1; }, true, true},
        {"a shot with cards and coins", [this] { Save().shots.FindShotByName("Rock")->collectedCards = 1; }, true, true},
        {"a dino item to equip",
         [this] {
             DinoSaveData& dino = world.Own(world.rareA);
             dino.aquiredItemLevel = 1;
         },
         true, true},
        {"the default inventory is not looked at",
         [this] { Save().dinos.FindDinoByName("Snappy")->collectedCards = 1; }, false, false},
    };
    const std::string fresh = Save().ToJson();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the save so that cards and items from one case do not make the next one pass.
        // The prepare functions look their entries up again afterwards, so they do not hold on to
        // objects from before the restore.
        Save().FromJson(fresh);
        Save().currency.coins = 1000;
        c.prepare();
        // This level is not in the world and needs no id, since the check works from the config
        // alone.
        auto level = Named<SimpleLevelConfig>("Probe");
        if (c.withOverride) level->inventoryOverride = inventory;
        EXPECT_EQ(metagame.AreUpgradesAvailable(*level), c.expected);
    }
}

} // namespace
} // namespace fern::test

namespace fern::test {
namespace {

TEST_F(MetagameControllerTest, WhileTwoMetagameScenesOverlapEachEventIsCarriedOutOnce) {
    MetagameController& mapController = Enable();
    Step();
    engine::Scene& battle = engine->Scenes().CreateScene("IngameScene");
    MetagameController& battleController = MetagameController::AddTo(battle, world.root);
    // The controller enabled last takes over, and the earlier one stays enabled without acting.
    EXPECT_TRUE(battleController.IsActing());
    EXPECT_FALSE(mapController.IsActing());
    const int coins = Save().currency.coins;
    MetagameEvents::GainCoins(10, AnalyticsCurrencySource::Cheat, "", false);
    // Exactly 10 more coins. If both enabled controllers handled the event it would be 20.
    EXPECT_EQ(Save().currency.coins, coins + 10);

    // Disabling the acting controller hands the work back to the one on the map, which the second
    // gain confirms.
    battleController.gameObject().SetActive(false);
    EXPECT_TRUE(mapController.IsActing());
    EXPECT_TRUE(MetagameEventService::isOncePerFrameDispatchingEnabled) << "one controller is still enabled";
    MetagameEvents::GainCoins(10, AnalyticsCurrencySource::Cheat, "", false);
    EXPECT_EQ(Save().currency.coins, coins + 20);
}

} // namespace
} // namespace fern::test

namespace fern::test {
namespace {

TEST_F(MetagameControllerTest, GoingToTheWorldMapReplacesTheBattleScene) {
    // Sets the scenes up by hand because this test starts in the battle, and because it needs its
    // own builder to notice when the map scene is built.
    engine = std::make_unique<engine::Engine>();
    bool isMapBuilt = false;
    engine->Scenes().RegisterScene("WorldMapScene", [&isMapBuilt](engine::Scene&) { isMapBuilt = true; });
    engine->Scenes().CreateScene("App Scene");
    engine::Scene& battle = engine->Scenes().CreateScene("IngameScene");
    MetagameController::AddTo(battle, world.root);
    Step();

    MetagameEvents::GotoWorldMap();
    // The request is carried out when a frame is run, so the scenes are checked after this one.
    Step();

    EXPECT_TRUE(isMapBuilt);
    EXPECT_TRUE(engine->Scenes().IsLoaded("WorldMapScene"));
    EXPECT_FALSE(engine->Scenes().IsLoaded("IngameScene"));
    // Fatal, because the next line reads the scene's name through this pointer.
    ASSERT_NE(engine->Scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(engine->Scenes().GetActiveScene()->name(), "WorldMapScene");
    // The switch replaces the battle scene and leaves the app scene loaded beside the map.
    EXPECT_TRUE(engine->Scenes().IsLoaded("App Scene"));
}

} // namespace
} // namespace fern::test
