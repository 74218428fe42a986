/*
 * Checks what level-ups of dinos, shots and hero stats cost, when trainings and the faster-shots
 * boost end, and how the price for skipping a training falls with time. Tests raise static
 * MetagameEvents; the rules added to the harness answer them by changing the world's save, and the
 * harness records coin spends and finished timers for the assertions. Time comes from an
 * overridden clock that moves when a test advances or sets it. The controller notices an elapsed
 * timer when one of its Update methods is called, so a test moves the clock first and polls
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/FasterShotsRules.h"
#include "metagame/MetagameController.h"
#include "metagame/RewardsTestWorld.h"
#include "metagame/TrainingRules.h"
#include "metagame/TrainingSkipOffer.h"
#include "metagame/UpgradeRules.h"

namespace fern {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The start is in UTC, while the save hands timer starts back as local time, so expectations built
// from it go through ToLocalTime().
const DateTime kStart(2026, 3, 10, 9, 0, 0, DateTimeKind::Utc);

// Returns the message of a GameError so that refusals can be compared as text. Other exception
// types pass through and fail the test, and the marker returned for a quiet run matches no
// expected message.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::GameError& error) {
        return error.what();
    }
    return "<no error>";
}

class UpgradeAndTrainingTest : public ::testing::Test {
protected:
    UpgradeAndTrainingTest() {
        harness.Add<UpgradeRules>();
        harness.Add<TrainingRules>();
        harness.Add<FasterShotsRules>();
        // The controller is default-constructed, so it must be handed the same root config that
        // the rules' world uses before it can poll.
        controller.rootConfig = world.root;
    }

    /// A dino at `level` with the cards and coins for its next level-up.
    DinoSaveData& DinoAtLevel(const engine::Ref<DinoUnitConfig>& dino, int level, int cards) {
        // Records start at level 1, so level 3 takes two LevelUp calls. The cards are set last, so
        // the test starts with exactly the count it asked for.
        DinoSaveData& record = world.Own(dino);
        for (int l = 1; l < level; ++l) record.LevelUp();
        record.collectedCards = cards;
        return record;
    }

    // Declaration order matters here: the clock override is in force before the world is built,
    // and the harness takes its context from the world. Destruction runs in reverse, so the clock
    // is restored after both are gone.
    engine::ScopedClockOverride clock{kStart};
    test::RewardsTestWorld world;
    test::RulesHarness harness{world.context};
    /// Only its per-frame clocks are used; it is not subscribed (the harness handles the events).
    MetagameController controller;
};

TEST_F(UpgradeAndTrainingTest, DinoTrainingPaysAtOnceAndFinishesJustAfterItsDuration) {
    DinoSaveData& snappy = DinoAtLevel(world.snappy, 3, 5);
    world.save->currency.coins = 1000;
    MetagameEvents::StartTrainingDino(world.snappy);

    // Level 3 -> 4 costs 3 cards and 300 coins and trains for ten hours.
    EXPECT_EQ(world.save->currency.coins, 700);
    EXPECT_EQ(snappy.collectedCards, 2);
    // The level rises when the training finishes, not when it is paid. LevelWithTraining already
    // counts the running step, so the two differ by one until then.
    EXPECT_EQ(snappy.LevelWithoutTraining(), 3);
    EXPECT_EQ(snappy.LevelWithTraining(), 4);
    ASSERT_EQ(harness.coinSpends.size(), 1u);
    EXPECT_EQ(harness.coinSpends[0].analyticsSink, AnalyticsCurrencySink::DinoUpgrade);
    // The label carries the level being bought, 4, and not the current level 3.
    EXPECT_EQ(harness.coinSpends[0].analyticsItem, "Snappy-4");

    clock.Advance(TimeSpan::FromHours(10));
    controller.UpdateTrainingDinos();
    EXPECT_EQ(harness.dinoTrainingsFinished, 0) << "exactly at the end it is still training";
    EXPECT_EQ(snappy.LevelWithoutTraining(), 3);

    // The end test is strict: at start + 10 h the training still runs, and one second later the
    // poll completes it.
    clock.Advance(TimeSpan::FromSeconds(1));
    controller.UpdateTrainingDinos();
    EXPECT_EQ(harness.dinoTrainingsFinished, 1);
    EXPECT_EQ(snappy.LevelWithoutTraining(), 4);
    EXPECT_FALSE(snappy.HasTrainingTimerStarted());
    // Finishing cleared the timer, so a further poll finds nothing to do and the count stays at 1.
    controller.UpdateTrainingDinos();
    EXPECT_EQ(harness.dinoTrainingsFinished, 1);
}

TEST_F(UpgradeAndTrainingTest, HeroStatTrainingCostsCoinsOnlyAndFinishesOnce) {
    // The step costs 100 coins, so 150 leaves 50. No cards are set up because hero stats have no
    // card price.
    world.save->currency.coins = 150;
    MetagameEvents::StartTrainingHeroStat(world.magic);
    EXPECT_EQ(world.save->currency.coins, 50);
    ASSERT_EQ(harness.coinSpends.size(), 1u);
    EXPECT_EQ(harness.coinSpends[0].analyticsSink, AnalyticsCurrencySink::HeroUpgrade);
    // A stat training is labelled with "Hero", whereas the immediate stat level-up further down is
    // labelled with the stat's own name, as in "Attack-2".
    EXPECT_EQ(harness.coinSpends[0].analyticsItem, "Hero-2");
    EXPECT_TRUE(world.save->hero.HasTrainingTimerStarted(StatConfig::Stat::Magic));

    clock.Advance(TimeSpan::FromHours(10) + TimeSpan::FromSeconds(1));
    controller.UpdateTrainingHeroStat();
    EXPECT_EQ(world.save->hero.GetLevel(StatConfig::Stat::Magic), 2);
    EXPECT_FALSE(world.save->hero.HasTrainingTimerStarted(StatConfig::Stat::Magic));

    // The capture starts after the regular finish, so the messages checked below come from the
    // unmatched finish calls.
    engine::LogCapture log;
    // Finishing without a running timer is logged and ignored. If it were applied, Magic would
    // reach level 3 without payment.
    MetagameEvents::FinishTrainingHeroStat(world.magic);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Trying to finish training for HeroStat: Hero Magic but training timer has not started."));
    EXPECT_EQ(world.save->hero.GetLevel(StatConfig::Stat::Magic), 2);
    MetagameEvents::FinishTrainingDino(world.snappy);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Trying to finish training for Snappy but training timer has not started."));
}

TEST_F(UpgradeAndTrainingTest, AShortfallIsRefusedBeforeAnythingChanges) {
    struct Case {
        const char* what;
        int coins;
        int cards;
        std::string error;
    };
    // Each case falls short in one currency while the other is plentiful: 199 coins against a
    // price of 200, then 1 card against a price of 2. That shows both checks work on their own.
    const Case cases[] = {
        {"coins short", 199, 9, "Not enough coins"},
        {"cards short", 5000, 1, "Cannot afford card cost of 2 for Rare A. Current card count is 1"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps levels and balances from leaking into the next one.
        test::RewardsTestWorld fresh;
        test::RulesHarness rules(fresh.context);
        rules.Add<UpgradeRules>();
        rules.Add<TrainingRules>();
        DinoSaveData& rareA = fresh.Own(fresh.rareA);
        rareA.LevelUp();  // level 2: the next level-up costs 2 cards and 200 coins
        rareA.collectedCards = c.cards;
        fresh.save->currency.coins = c.coins;
        EXPECT_EQ(ErrorOf([&] { MetagameEvents::StartTrainingDino(fresh.rareA); }), c.error) << c.what;
        // The immediate level-up must refuse with the same message as the training start, and it
        // runs on the same record, which the first refusal must have left untouched.
        EXPECT_EQ(ErrorOf([&] { MetagameEvents::LevelUpDino(fresh.rareA); }), c.error) << c.what;
        EXPECT_FALSE(rareA.HasTrainingTimerStarted()) << c.what;
        EXPECT_EQ(rareA.LevelWithoutTraining(), 2) << c.what;
        // With 199 coins and 9 cards, a rule that took the cards before checking the coins would
        // leave 7 here.
        EXPECT_EQ(rareA.collectedCards, c.cards) << c.what;
        EXPECT_EQ(fresh.save->currency.coins, c.coins) << c.what;
    }
}

TEST_F(UpgradeAndTrainingTest, ARunningTrainingIsNotStartedOrPaidTwice) {
    DinoSaveData& snappy = DinoAtLevel(world.snappy, 1, 10);
    world.save->currency.coins = 1000;
    MetagameEvents::StartTrainingDino(world.snappy);
    engine::LogCapture log;
    // Moving an hour ahead makes a wrongly restarted timer visible, because its start would then
    // differ from kStart.
    clock.Advance(TimeSpan::FromHours(1));
    MetagameEvents::StartTrainingDino(world.snappy);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Training already running for Snappy"));
    // One payment of 100 coins and 1 card leaves 900 and 9; a second one would leave 800 and 8.
    EXPECT_EQ(world.save->currency.coins, 900);
    EXPECT_EQ(snappy.collectedCards, 9);
    EXPECT_EQ(*snappy.GetTrainingTimerStartedTime(), kStart.ToLocalTime());
}

TEST_F(UpgradeAndTrainingTest, ImmediateLevelUpsPayAndLabelTheSpend) {
    world.save->currency.coins = 1000;
    world.Own(world.rock).collectedCards = 1;
    // Two cards are exactly the price of the step from 2 to 3, so an exact match must be enough.
    DinoAtLevel(world.rareB, 2, 2);
    MetagameEvents::LevelUpShot(world.rock);
    MetagameEvents::LevelUpDino(world.rareB);
    MetagameEvents::LevelUpHeroStat(world.attack);

    EXPECT_EQ(world.save->shots.GetShotLevel(*world.rock), 2);
    EXPECT_EQ(world.save->shots.FindShotByName("Rock")->collectedCards, 0);
    EXPECT_EQ(world.save->dinos.GetDinoLevel(*world.rareB), 3);
    EXPECT_EQ(world.save->hero.GetLevel(StatConfig::Stat::Attack), 2);
    // The shot costs 100, the dino at level 2 costs 200 and the hero stat costs 100, which leaves
    // 600.
    EXPECT_EQ(world.save->currency.coins, 1000 - 100 - 200 - 100);
    ASSERT_EQ(harness.coinSpends.size(), 3u);
    const std::pair<AnalyticsCurrencySink, std::string> expected[] = {
        {AnalyticsCurrencySink::ShotUpgrade, "Rock-2"},
        {AnalyticsCurrencySink::DinoUpgrade, "Rare B-3"},
        {AnalyticsCurrencySink::HeroUpgrade, "Attack-2"},
    };
    // Spends are recorded in call order, so the expected table must list shot, dino and hero in
    // the order the events were raised above.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(harness.coinSpends[i].analyticsSink, expected[i].first);
        EXPECT_EQ(harness.coinSpends[i].analyticsItem, expected[i].second);
    }

    world.save->dinos.SetItemLevel(*world.rareB, 4);
    // Equipping takes over the item level stored on the record, here 4.
    MetagameEvents::EquipDinoItem(world.rareB);
    EXPECT_EQ(world.save->dinos.FindDinoByName("Rare B")->equippedItemLevel, 4);
}

TEST_F(UpgradeAndTrainingTest, TheSkipPriceFallsWithTheRemainingTime) {
    DinoSaveData& snappy = DinoAtLevel(world.snappy, 1, 10);
    TrainingSkipOffer idle = TrainingSkipOffer::ForDino(*world.snappy, snappy, *world.timeService);
    EXPECT_EQ(idle.price, 50) << "not training: the full skip cost";
    EXPECT_EQ(idle.currency, ShopCurrency::Diamonds);
    EXPECT_EQ(idle.name, "Snappy Upgrade to Level 2");

    world.save->currency.coins = 1000;
    MetagameEvents::StartTrainingDino(world.snappy);
    struct Case {
        TimeSpan elapsed;
        int price;
    };
    // The full price of 50 covers ten hours and is scaled by the share left, rounded up. After 2.5
    // hours 7.5 remain, so 50 * 0.75 = 37.5 becomes 38; with one minute left, 50 / 600 rounds up
    // to 1.
    const Case cases[] = {
        {TimeSpan::FromHours(0), 50},
        {TimeSpan::FromHours(2.5), 38},  // ceil(37.5)
        {TimeSpan::FromMinutes(9 * 60 + 59), 1},
        {TimeSpan::FromHours(12), 1},  // past the end: never below 1
    };
    for (const Case& c : cases) {
        // Set places the clock at an absolute offset from the start, so the cases do not add up.
        // No poll runs in this test, so the training still counts as running at 12 hours.
        clock.Set(kStart + c.elapsed);
        EXPECT_EQ(TrainingSkipOffer::ForDino(*world.snappy, snappy, *world.timeService).price, c.price)
            << c.elapsed.TotalMinutes() << " minutes";
    }

    // levels[0] prices the step from 1 to 2, which Snappy is training. A configured cost of zero
    // bypasses the minimum of 1 and turns the currency to Free.
    world.costs->levels[0].skipCost = 0;
    TrainingSkipOffer free = TrainingSkipOffer::ForDino(*world.snappy, snappy, *world.timeService);
    EXPECT_EQ(free.price, 0);
    EXPECT_EQ(free.currency, ShopCurrency::Free);

    // Magic is now at 2 without a timer, so the offer names level 3 and asks the full price.
    world.save->hero.LevelUp(StatConfig::Stat::Magic);
    TrainingSkipOffer hero =
        TrainingSkipOffer::ForHeroStat(*world.hero, world.save->hero, *world.magic, *world.timeService);
    EXPECT_EQ(hero.name, "Hero stat Magic Upgrade to Level 3");
    EXPECT_EQ(hero.price, 50);
}

TEST_F(UpgradeAndTrainingTest, FasterShotsBoughtTwiceKeepsOneTimerFromTheSecondPurchase) {
    MetagameEvents::StartFasterShotsTimer(world.fasterShots);
    // The second purchase lands inside the first hour, so it has to replace a timer that is still
    // running.
    clock.Advance(TimeSpan::FromMinutes(40));
    MetagameEvents::StartFasterShotsTimer(world.fasterShots);
    EXPECT_EQ(*world.save->fasterShotsSaveData.GetTimerStartedTime(),
              (kStart + TimeSpan::FromMinutes(40)).ToLocalTime());

    // One hour after the second purchase, and a moment more.
    clock.Advance(TimeSpan::FromMinutes(60));
    // This is 100 minutes after the first purchase. A timer still counting from that one would
    // have ended at 60 minutes, so zero stops shows that the second start counts, and that its
    // exact end is not yet past.
    controller.UpdateIRealtimeTimer();
    EXPECT_EQ(harness.fasterShotsStops, 0);
    clock.Advance(TimeSpan::FromSeconds(1));
    controller.UpdateIRealtimeTimer();
    EXPECT_EQ(harness.fasterShotsStops, 1);
    EXPECT_FALSE(world.save->fasterShotsSaveData.IsTimerStarted());
}

} // namespace
} // namespace fern
