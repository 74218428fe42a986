// The reward track: points filling segments, in-order claims, the season pass and the monthly
// season change that grants what was earned but not claimed.
#include <gtest/gtest.h>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/RewardTrackRules.h"
#include "metagame/ShopTestFixture.h"

namespace fern::test {
namespace {

// Keeps validation errors as "path: reason" strings, so that a test can look at them after
// Validate has returned.
struct CollectingValidation : engine::AssetValidation {
    void Error(const std::string& fieldPath, const std::string& reason) override { errors.push_back(fieldPath + ": " + reason); }
    std::vector<std::string> errors;
};

// Sets nothing but the costs. The segments carry no reward items, so these seasons suit the
// progress arithmetic but not claiming.
RewardTrackSeasonConfig SeasonWithCosts(std::vector<int> costs) {
    RewardTrackSeasonConfig season;
    for (int cost : costs) {
        RewardTrackSegmentConfig segment;
        segment.progressCost = cost;
        season.segments.push_back(segment);
    }
    return season;
}

TEST(RewardTrackSegmentsTest, PointsFillTheSegmentsInOrder) {
    struct Case {
        int progress;
        std::vector<int> segmentProgress;
        int unlocked;
        int currentIndex;
        int currentProgress;
    };
    // With costs 10, 10 and 20 the segments are full at 10, 20 and 40 points. 25 points fill two
    // and leave 5 in the third. Exactly 10 points already move the current segment on to index 1
    // with progress 0. At 40 the index is 3, one past the last segment, and at 100 the surplus of
    // 60 is not shown anywhere.
    const Case cases[] = {
        {0, {0, 0, 0}, 0, 0, 0},
        {9, {9, 0, 0}, 0, 0, 9},
        {10, {10, 0, 0}, 1, 1, 0},
        {25, {10, 10, 5}, 2, 2, 5},
        {40, {10, 10, 20}, 3, 3, 0},
        {100, {10, 10, 20}, 3, 3, 0},
    };
    const RewardTrackSeasonConfig season = SeasonWithCosts({10, 10, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        std::vector<int> progress;
        for (const auto& entry : season.GetSegmentsWithProgress(c.progress)) progress.push_back(entry.progress);
        EXPECT_EQ(progress, c.segmentProgress);
        EXPECT_EQ(season.CountUnlockedSegments(c.progress), c.unlocked);
        const auto current = season.GetCurrentSegment(c.progress);
        EXPECT_EQ(current.index, c.currentIndex);
        EXPECT_EQ(current.progress, c.currentProgress);
        // Index 3 means that all segments are full, so it is held to 2, the last valid position.
        // Using the current index directly to read the segments would run past the end in that
        // state.
        const std::size_t expected = std::min<std::size_t>(static_cast<std::size_t>(c.currentIndex), 2);
        // Compares addresses: the result points into the season's own list, so it must not be used
        // after the season is gone or its segments have changed.
        EXPECT_EQ(current.segment, &season.segments[expected]) << "all full: the last segment";
    }
}

TEST(RewardTrackSegmentsTest, FreeSegmentsUnlockOnlyAfterTheOnesBeforeThem) {
    // The first segment costs nothing and is open at 0 points. The last is free too, but it waits
    // for the middle one: at 4 points the count is still 1, and at 5 it jumps to 3.
    const RewardTrackSeasonConfig season = SeasonWithCosts({0, 5, 0});
    EXPECT_EQ(season.CountUnlockedSegments(0), 1);
    EXPECT_EQ(season.CountUnlockedSegments(4), 1);
    EXPECT_EQ(season.CountUnlockedSegments(5), 3);
}

TEST(RewardTrackSeasonTest, ASeasonLastsOneCalendarMonth) {
    using engine::DateTime;
    struct Case {
        DateTime start;
        DateTime next;
    };
    // The day is held to the length of the next month: 31 January leads to 28 February, or to the
    // 29th in a leap year. The time of day is kept, and December rolls over into the next year.
    const Case cases[] = {
        {DateTime(2026, 1, 31, 18, 30, 0), DateTime(2026, 2, 28, 18, 30, 0)},
        {DateTime(2028, 1, 31, 8, 0, 0), DateTime(2028, 2, 29, 8, 0, 0)},
        {DateTime(2026, 3, 15, 10, 0, 5), DateTime(2026, 4, 15, 10, 0, 5)},
        {DateTime(2026, 12, 31, 0, 0, 0), DateTime(2027, 1, 31, 0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardTrackSeasonConfig::NextSeasonStart(c.start), c.next);
}

TEST(RewardTrackSeasonTest, SeasonConfigsAreUsedInTurnAndNoneWhileLocked) {
    RewardTrackConfig track;
    for (int i = 0; i < 3; ++i) track.seasons.push_back(Named<RewardTrackSeasonConfig>("S" + std::to_string(i)));
    RewardTrackSaveData save;
    // A locked track has no current season even though configs exist, so callers must be ready for
    // null.
    EXPECT_EQ(track.GetCurrentSeason(save), nullptr);
    save.isUnlocked = true;
    // The index keeps counting past the end of the list and wraps around: 4 with three seasons
    // gives 4 % 3 = 1.
    save.seasonIndex = 4;
    EXPECT_EQ(track.GetCurrentSeason(save), track.seasons[1].get());

    // With an empty list there is no size to wrap the index by. The lookup gives null and the
    // reward count 0, while Validate reports the mistake to whoever edits the config.
    track.seasons.clear();
    EXPECT_EQ(track.GetCurrentSeason(save), nullptr) << "an empty season list has no current season";
    TimerSaveData timer;
    EXPECT_EQ(track.CountUnclaimedRewards(save, timer), 0);
    CollectingValidation validation;
    track.Validate(validation);
    EXPECT_FALSE(validation.errors.empty());
}

// ---- Through the controller ----

class RewardTrackRulesTest : public ShopTestFixture {
public:
    /// The track unlocked with its season started at `start`, progress and claims as given.
    void StartTrack(engine::DateTime start, int progress, int claimedStandard, int claimedPremium, bool hasPass) {
        RewardTrackSaveData& track = Save().rewardTrack;
        track.isUnlocked = true;
        track.seasonIndex = 0;
        track.progress = progress;
        track.claimedStandardItems = claimedStandard;
        track.claimedPremiumItems = claimedPremium;
        // The save holds the start as text, so it is written with the same service that the rules
        // use for their dates.
        Save().timer.rewardTrackSeasonStarted = TimeService::WriteGmtTime(start);
        // The pass is stored as a date, here the start of the running season. Once a later season
        // start is written, this date no longer counts and the pass has lapsed.
        track.lastSeasonPassDate = hasPass ? Save().timer.rewardTrackSeasonStarted : "";
    }
    // The extra second matters: exactly one month after its start a season still runs, so without
    // it no season change would take place.
    engine::DateTime MonthAgo() const { return Now().AddMonths(-1) - engine::TimeSpan::FromSeconds(1); }
};

TEST_F(RewardTrackRulesTest, EnablingAfterTheSeasonEndedAutoCollectsAndStartsTheNextSeason) {
    // 3 of 3 segments full, one standard item claimed, the pass bought and nothing premium claimed.
    StartTrack(MonthAgo(), 30, 1, 0, true);
    Save().currency.coins = 0;
    engine::LogCapture log;
    // Enabling runs the season check, so the old season has to be in the save before this call.
    Enable();

    // The standard items at index 1 and 2 are unclaimed and pay 11 and 12. All three premium items
    // are unclaimed and pay 100, 101 and 102. That makes five items and 23 + 303 = 326 coins.
    const int expectedCoins = (11 + 12) + (100 + 101 + 102);
    EXPECT_EQ(Save().currency.coins, expectedCoins) << "auto-collected items are granted without claiming";
    EXPECT_TRUE(log.Contains("A new reward track season has started"));
    EXPECT_TRUE(log.Contains("5 reward track items were auto collected"));
    const RewardTrackSaveData& track = Save().rewardTrack;
    EXPECT_EQ(track.unclaimedAutoCollectedItemsFromLastSeason, 5);
    EXPECT_EQ(track.seasonIndex, 1);
    EXPECT_EQ(track.progress, 0);
    EXPECT_EQ(track.claimedStandardItems, 0);
    EXPECT_EQ(track.claimedPremiumItems, 0);
    EXPECT_FALSE(track.IsSeasonPassActive(Save().timer)) << "the pass lapses with the season";
    // The new season begins at the time of the check, not at the moment the old one ran out.
    EXPECT_EQ(RewardTrackConfig::SeasonStart(Save().timer), Now());
    EXPECT_EQ(world.root->rewardTrack->GetCurrentSeason(track), world.root->rewardTrack->seasons[1].get());

    // The coins were paid during the season change. This call only confirms that the player has
    // been told, and sets the counter back to 0.
    MetagameEvents::ClaimAutoCollectedRewardTrackItems();
    EXPECT_EQ(Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason, 0);
}

TEST_F(RewardTrackRulesTest, AutoCollectionCountsByClaimsAndPass) {
    struct Case {
        int progress;
        int claimedStandard;
        int claimedPremium;
        bool hasPass;
        int collected;
    };
    // Segments cost 10 each here, so 30, 25 and 15 points unlock 3, 2 and 1. The count is unlocked
    // minus claimed standard items, plus the same for premium items if the pass is held. For {25,
    // 0, 2, true} that is (2 - 0) + (2 - 2) = 2.
    const Case cases[] = {{30, 1, 0, false, 2}, {30, 1, 0, true, 5}, {15, 0, 0, true, 2},
                          {30, 3, 3, true, 0},  {0, 0, 0, true, 0},  {25, 0, 2, true, 2}};
    Enable();
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        // Puts the season index back to 0 and the start a month into the past, so one enabled
        // controller serves all the cases.
        StartTrack(MonthAgo(), c.progress, c.claimedStandard, c.claimedPremium, c.hasPass);
        MetagameContext context = controller->Context();
        RewardTrackRules::CheckForNewRewardTrackSeason(context);
        // StartTrack does not touch this counter, so a season change has to set it and not add to
        // it: the third case expects 2 right after the second left 5.
        EXPECT_EQ(Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason, c.collected);
        EXPECT_EQ(Save().rewardTrack.seasonIndex, 1);
    }
}

TEST_F(RewardTrackRulesTest, TheSeasonChangesOnlyOnceTheMonthIsOver) {
    // This is the very end of a season started on 31 January at 18:30, as the day is held to 28
    // February.
    clock.Set(engine::DateTime(2026, 2, 28, 18, 30, 0, engine::DateTimeKind::Utc));
    StartTrack(engine::DateTime(2026, 1, 31, 18, 30, 0, engine::DateTimeKind::Utc), 10, 0, 0, false);
    Enable();
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0) << "exactly at the end the season still runs";
    EXPECT_EQ(RewardTrackSeasonConfig::RemainingSeasonTime(Save().timer, *timeService), engine::TimeSpan());

    clock.Advance(engine::TimeSpan::FromSeconds(1));
    MetagameContext context = controller->Context();
    RewardTrackRules::CheckForNewRewardTrackSeason(context);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 1);
    // 10 points had filled one segment and there is no pass, so one standard item is collected.
    EXPECT_EQ(Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason, 1);

    // Many months later: still one change per check, the new season starting now.
    clock.Advance(engine::TimeSpan::FromDays(400));
    RewardTrackRules::CheckForNewRewardTrackSeason(context);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 2);
    EXPECT_EQ(RewardTrackConfig::SeasonStart(Save().timer), Now());
}

TEST_F(RewardTrackRulesTest, AnEmptySeasonListStillChangesSeasonsWithoutGrantingAnything) {
    track->seasons.clear();
    StartTrack(MonthAgo(), 30, 0, 0, true);
    // Read before enabling, because the season change and any payout would happen during that
    // call.
    const int coinsBefore = Save().currency.coins;
    Enable();
    // The index moves on even without a config to point at, so the season clock keeps running.
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 1);
    EXPECT_EQ(Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason, 0);
    EXPECT_EQ(Save().currency.coins, coinsBefore);
    EXPECT_EQ(track->CountUnclaimedRewards(Save().rewardTrack, Save().timer), 0);
}

TEST_F(RewardTrackRulesTest, AnUnreadableSeasonStartStopsTheCheck) {
    // Enabled first, so that the broken date is met by the direct check below and not during
    // start-up.
    Enable();
    Save().rewardTrack.isUnlocked = true;
    Save().rewardTrack.seasonIndex = 0;
    Save().timer.rewardTrackSeasonStarted = "not a date";
    MetagameContext context = controller->Context();
    // Returns without throwing and without changing the season. A start that cannot be read must
    // not pass for one long ago, which would end the season.
    RewardTrackRules::CheckForNewRewardTrackSeason(context);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0);
    try {
        // Here the same broken date is an exception, because there is no sensible remaining time
        // to return.
        RewardTrackSeasonConfig::RemainingSeasonTime(Save().timer, *timeService);
        ADD_FAILURE() << "expected an error";
    } catch (const engine::GameError& error) {
        EXPECT_STREQ(error.what(),
                     "unexpected missing or broken season start date. Something wrong with an older savegame?");
    }
}

TEST_F(RewardTrackRulesTest, AnUnreadableSeasonStartIsLoggedAndClearedSoTheNextStartBeginsASeasonToday) {
    StartTrack(MonthAgo(), 10, 0, 0, false);
    Save().timer.rewardTrackSeasonStarted = "not a date";
    engine::LogCapture log;
    Enable();
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Found unparsable reward track season time string in savegame: not a date. "
                             "Need to reset timer."));
    EXPECT_EQ(Save().timer.rewardTrackSeasonStarted, "");
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0) << "no season change on an unreadable start";

    // The next metagame start repairs the empty start to today, and the season runs from there.
    engine.reset();
    Enable();
    EXPECT_EQ(Save().timer.rewardTrackSeasonStarted, timeService->TodayAsString());
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0);
    EXPECT_GT(RewardTrackSeasonConfig::RemainingSeasonTime(Save().timer, *timeService), engine::TimeSpan());
}

TEST_F(RewardTrackRulesTest, ItemsAreClaimedInTrackOrderPerLine) {
    Enable();
    // The season starts now, so no season change gets in the way. Three full segments and the pass
    // leave 3 standard and 3 premium items to claim.
    StartTrack(Now(), 30, 0, 0, true);
    Save().currency.coins = 0;
    const auto& segments = track->seasons[0]->segments;
    EXPECT_EQ(track->CountUnclaimedRewards(Save().rewardTrack, Save().timer), 6);

    engine::LogCapture log;
    // The index must equal the number of items already claimed on that line. Nothing is claimed
    // yet, so 1 is refused with a logged error, and no coins are paid.
    MetagameEvents::ClaimRewardTrackItem(segments[1].standardItem, false, 1);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "invalid try to claim RewardTrackItem"));
    EXPECT_EQ(Save().rewardTrack.claimedStandardItems, 0);
    EXPECT_EQ(Save().currency.coins, 0);

    MetagameEvents::ClaimRewardTrackItem(segments[0].standardItem, false, 0);
    MetagameEvents::ClaimRewardTrackItem(segments[1].standardItem, false, 1);
    // Each line has its own counter, so premium item 0 is next although two standard items have
    // been claimed.
    MetagameEvents::ClaimRewardTrackItem(segments[0].premiumItem, true, 0);
    EXPECT_EQ(Save().rewardTrack.claimedStandardItems, 2);
    EXPECT_EQ(Save().rewardTrack.claimedPremiumItems, 1);
    EXPECT_EQ(Save().currency.coins, 10 + 11 + 100) << "pack items are granted without claiming";
    // One of three standard items is left, and two of three premium ones.
    EXPECT_EQ(track->CountUnclaimedRewards(Save().rewardTrack, Save().timer), 1 + 2);
    EXPECT_TRUE(log.Contains("Gained reward track item Standard 0"));

    Save().rewardTrack.lastSeasonPassDate.clear();
    EXPECT_EQ(track->CountUnclaimedRewards(Save().rewardTrack, Save().timer), 1) << "premium only with the pass";
}

TEST_F(RewardTrackRulesTest, ChestItemsOpenWithTheTrackAsSource) {
    Enable();
    auto chestItem = Named<RewardTrackChestItemConfig>("Track Chest");
    chestItem->chest = CoinChest("Track Coins Chest", 40);
    EventRecorder events;
    MetagameContext context = controller->Context();
    // Calls the rule directly, without a claim, so the track's counters play no part. The last
    // argument is passed on to the opened chest as needsClaiming.
    RewardTrackRules::GainRewardTrackItem(context, chestItem, true);
    ASSERT_EQ(events.openedChests.size(), 1u);
    EXPECT_EQ(events.openedChests[0].source, AnalyticsCurrencySource::RewardTrack);
    // The name of the track item is reported, not that of the chest inside it, "Track Coins
    // Chest".
    EXPECT_EQ(events.openedChests[0].analyticsItemName, "Track Chest");
    EXPECT_TRUE(events.openedChests[0].needsClaiming);

    // An item that is neither a pack nor a chest, to show that an unknown kind is logged and does
    // not throw.
    struct OtherItem : RewardTrackItemConfig {};
    auto other = std::make_shared<OtherItem>();
    other->name = "Odd";
    engine::LogCapture log;
    RewardTrackRules::GainRewardTrackItem(context, other, false);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "unhandled reward track item: Odd"));
}

TEST_F(RewardTrackRulesTest, FeatureUnlocksOpenTheTrackAndStartThePackOffers) {
    Enable();
    // The unlock itself starts the first season: index 0, beginning now.
    controller->Unlock(*track->featureUnlock);
    EXPECT_TRUE(Save().rewardTrack.isUnlocked);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0);
    EXPECT_EQ(RewardTrackConfig::SeasonStart(Save().timer), Now());
    // New points count towards the track at once and are also noted as unclaimed. Claiming clears
    // the note and keeps the 4 points.
    Save().rewardTrack.MakeProgress(4);
    MetagameEvents::ClaimRewardTrackProgress();
    EXPECT_EQ(Save().rewardTrack.unclaimedProgress, 0);
    EXPECT_EQ(Save().rewardTrack.progress, 4);

    EXPECT_FALSE(Save().starterPack.isUnlocked);
    // The days of an offer run from its unlock, so it is available right away. Each feature has
    // its own unlock and does not open the others.
    controller->Unlock(*starterPack->featureUnlock);
    EXPECT_TRUE(Save().starterPack.IsAvailable(*timeService, starterPack->daysAvailable));
    EXPECT_FALSE(Save().legendaryPack.isUnlocked);
    controller->Unlock(*legendaryPack->featureUnlock);
    EXPECT_TRUE(Save().legendaryPack.IsAvailable(*timeService, legendaryPack->daysAvailable));
    EXPECT_FALSE(shop->IsShopUnlocked(Save().unlockables));
    controller->Unlock(*shop->featureUnlock);
    EXPECT_TRUE(shop->IsShopUnlocked(Save().unlockables));
    // One day more than the offer lasts, so the result does not depend on how the exact last
    // moment is treated.
    clock.Advance(engine::TimeSpan::FromDays(starterPack->daysAvailable + 1));
    EXPECT_FALSE(Save().starterPack.IsAvailable(*timeService, starterPack->daysAvailable));
}

} // namespace
} // namespace fern::test
