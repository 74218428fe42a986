#include <gtest/gtest.h>

#include <limits>

#include "common/time/TimeService.h"
#include "engine/core/Clock.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/DailyOffersSaveData.h"
#include "save/GiveUsFeedbackSaveData.h"
#include "save/RateThisAppSaveData.h"
#include "save/RewardTrackSaveData.h"
#include "save/SettingsSaveData.h"
#include "save/StarterPackSaveData.h"
#include "save/TimerSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Log;
using engine::TimeSpan;

// Leaving out the time gives midnight. The Local kind ties the value to the fixture's zone once it
// is converted to GMT.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Under a zone ahead of GMT, so local midnight is stored as the previous day's evening.
class TimerRecordsTest : public ::testing::Test {
protected:
    // A POSIX zone rule: one hour ahead of GMT, with summer time from the last Sunday in March to
    // the last Sunday in October. On 10 March winter time still holds, so 08:30:05 local is stored
    // as 07:30:05 GMT.
    engine::ScopedTimeZone zone{"CET-1CEST,M3.5.0,M10.5.0/3"};
    engine::ScopedClockOverride clock{Local(2026, 3, 10, 12, 0, 0)};
    TimeService timeService;
    test::AnnouncementCounter announced;
};

TEST_F(TimerRecordsTest, StoredTimersReadBackAsLocalTimeAndAnnounceEveryChange) {
    TimerSaveData timer;
    EXPECT_FALSE(timer.HasEnergyTimerStarted());
    EXPECT_EQ(timer.GetEnergyTimerStartedTime(), std::nullopt);

    timer.StartEnergyTimer(Local(2026, 3, 10, 8, 30, 5));
    EXPECT_EQ(timer.energyTimerStarted, "Tue, 10 Mar 2026 07:30:05 GMT");
    EXPECT_EQ(timer.GetEnergyTimerStartedTime(), Local(2026, 3, 10, 8, 30, 5));
    timer.StartRewardTrackSeason(Local(2026, 3, 1));
    EXPECT_TRUE(timer.HasRewardTrackSeasonStarted());
    EXPECT_EQ(timer.GetRewardTrackSeasonStartedTime(), Local(2026, 3, 1));
    timer.StopEnergyTimer();
    EXPECT_FALSE(timer.HasEnergyTimerStarted());
    // Two starts and one stop make three; the reads in between announce nothing.
    EXPECT_EQ(announced.Take(), 3);
}

TEST_F(TimerRecordsTest, UnparsableStoredTimesAreLoggedClearedAndNotAnnounced) {
    struct Case {
        const char* expectedError;
        std::function<std::optional<DateTime>(TimerSaveData&)> read;
        std::string TimerSaveData::*field;
    };
    const Case cases[] = {
        {"Found unparsable energy time string in savegame: yesterday-ish. Need to reset timer.",
         [](TimerSaveData& t) { return t.GetEnergyTimerStartedTime(); }, &TimerSaveData::energyTimerStarted},
        {"Found unparsable reward track season time string in savegame: yesterday-ish. Need to reset timer.",
         [](TimerSaveData& t) { return t.GetRewardTrackSeasonStartedTime(); }, &TimerSaveData::rewardTrackSeasonStarted},
    };
    // Readable times outside the sane years are damage too: near the calendar's end adding a
    // timer's duration would fail on every frame.
    const std::string texts[] = {"yesterday-ish", "Fri, 31 Dec 9999 23:00:00 GMT", "Mon, 01 Jan 0001 00:00:00 GMT"};
    for (const Case& c : cases) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            TimerSaveData timer;
            timer.*c.field = text;
            engine::LogCapture log;
            EXPECT_EQ(c.read(timer), std::nullopt);
            std::string expected = c.expectedError;
            expected.replace(expected.find("yesterday-ish"), 13, text);
            EXPECT_TRUE(log.Contains(Log::Level::Error, expected)) << expected;
            EXPECT_EQ(timer.*c.field, "");
            EXPECT_EQ(announced.Take(), 0);
        }
    }
}

TEST_F(TimerRecordsTest, RewardTrackProgressOnlyCountsWhileUnlocked) {
    RewardTrackSaveData track;
    track.MakeProgress(10);
    EXPECT_EQ(track.progress, 0);
    EXPECT_EQ(announced.Take(), 0);

    track.isUnlocked = true;
    track.progress = 5;
    track.MakeProgress(10);
    EXPECT_EQ(track.progress, 15);
    EXPECT_EQ(track.unclaimedProgress, 10);
    track.ClaimProgress();
    EXPECT_EQ(track.unclaimedProgress, 0);
    EXPECT_EQ(announced.Take(), 2);
    track.ClaimProgress(); // nothing left to claim
    EXPECT_EQ(announced.Take(), 0);

    // The largest progress a document can hold stays the largest instead of turning negative.
    track.progress = std::numeric_limits<int>::max();
    track.MakeProgress(10);
    EXPECT_EQ(track.progress, std::numeric_limits<int>::max());
    EXPECT_EQ(track.unclaimedProgress, 10);
}

TEST_F(TimerRecordsTest, SeasonPassBelongsToTheSeasonItWasBoughtIn) {
    TimerSaveData timer;
    RewardTrackSaveData track;
    // Minus one means that no season has begun; the first one gets index 0.
    EXPECT_EQ(track.seasonIndex, -1);

    track.ActivateSeasonPass(timer, timeService);
    EXPECT_TRUE(track.isUnlocked);
    EXPECT_EQ(track.seasonIndex, 0);
    EXPECT_EQ(timer.GetRewardTrackSeasonStartedTime(), Local(2026, 3, 10, 12, 0, 0)); // now, not midnight
    EXPECT_TRUE(track.IsSeasonPassActive(timer));
    // Activating again within the same season must change nothing, so the state is copied first
    // and the announcements of the first activation are discarded.
    const RewardTrackSaveData afterFirst = track;
    const std::string seasonStart = timer.rewardTrackSeasonStarted;
    announced.Take();
    track.ActivateSeasonPass(timer, timeService);
    EXPECT_EQ(announced.Take(), 0);
    EXPECT_EQ(timer.rewardTrackSeasonStarted, seasonStart);
    EXPECT_EQ(track.seasonIndex, afterFirst.seasonIndex);

    track.progress = 7;
    track.unclaimedProgress = 3;
    track.claimedPremiumItems = 2;
    track.claimedStandardItems = 4;
    clock.Advance(TimeSpan::FromDays(30));
    // A new season resets the progress and both claimed counts and ends the pass, but the 3
    // unclaimed points carry over.
    track.StartNewSeasonToday(timeService, timer);
    EXPECT_FALSE(track.IsSeasonPassActive(timer));
    EXPECT_EQ(track.seasonIndex, 1);
    EXPECT_EQ(track.progress, 0);
    EXPECT_EQ(track.claimedPremiumItems, 0);
    EXPECT_EQ(track.claimedStandardItems, 0);
    EXPECT_EQ(track.unclaimedProgress, 3);
    EXPECT_EQ(track.lastSeasonPassDate, "");
}

TEST_F(TimerRecordsTest, UnlockingTheTrackStartsTheFirstSeasonOnce) {
    TimerSaveData timer;
    RewardTrackSaveData track;
    track.UnlockTrack(timeService, timer);
    EXPECT_TRUE(track.isUnlocked);
    EXPECT_EQ(track.seasonIndex, 0);
    const std::string started = timer.rewardTrackSeasonStarted;
    // The clock moves so that a season wrongly restarted by the second unlock would show up as a
    // different start string.
    clock.Advance(TimeSpan::FromHours(5));
    track.UnlockTrack(timeService, timer);
    EXPECT_EQ(timer.rewardTrackSeasonStarted, started);
    EXPECT_EQ(track.seasonIndex, 0);

    announced.Take();
    // The repeated call neither adds up to 8 nor announces. With the repeated clear below, four
    // calls give just two announcements.
    track.RememberAutocollectedItemsFromLastSeason(4);
    track.RememberAutocollectedItemsFromLastSeason(4);
    EXPECT_EQ(track.unclaimedAutoCollectedItemsFromLastSeason, 4);
    track.ClearAutocollectedItemsFromLastSeason();
    track.ClearAutocollectedItemsFromLastSeason();
    EXPECT_EQ(track.unclaimedAutoCollectedItemsFromLastSeason, 0);
    EXPECT_EQ(announced.Take(), 2); // only the changes announce
    track.ClaimNextItem(true);
    track.ClaimNextItem(false);
    track.ClaimNextItem(false);
    EXPECT_EQ(track.claimedPremiumItems, 1);
    EXPECT_EQ(track.claimedStandardItems, 2);
}

TEST_F(TimerRecordsTest, DailyOfferCountsAsBoughtUntilLocalMidnight) {
    DailyOffersSaveData offers;
    EXPECT_FALSE(offers.WasAlreadyPurchasedToday(timeService, 2));

    // One minute before local midnight. The purchase is stored as the start of 9 March local time,
    // which is 23:00 GMT on 8 March, so comparing GMT dates would wrongly treat it as yesterday's.
    clock.Set(Local(2026, 3, 9, 23, 59, 0));
    offers.MarkAsPurchased(timeService, 2);
    EXPECT_EQ(offers.FindPurchaseForSlot(2)->date, "Sun, 08 Mar 2026 23:00:00 GMT"); // local midnight
    EXPECT_TRUE(offers.WasAlreadyPurchasedToday(timeService, 2));
    clock.Set(Local(2026, 3, 10, 0, 0, 1));
    EXPECT_FALSE(offers.WasAlreadyPurchasedToday(timeService, 2));
    EXPECT_FALSE(offers.WasAlreadyPurchasedToday(timeService, 1));

    // Buying again updates the date in the slot's existing entry instead of adding a second one.
    offers.MarkAsPurchased(timeService, 2);
    EXPECT_TRUE(offers.WasAlreadyPurchasedToday(timeService, 2));
    EXPECT_EQ(offers.purchases.size(), 1u); // one entry per slot
    EXPECT_EQ(announced.Take(), 2);

    // A slot without an entry simply counts as not bought, as slot 1 does above. An entry whose
    // date is empty is an error instead, and the check throws.
    offers.GetOrCreatePurchaseForSlot(5);
    EXPECT_EQ(offers.FindPurchaseForSlot(5)->date, "");
    EXPECT_THROW(offers.WasAlreadyPurchasedToday(timeService, 5), engine::GameError);
}

TEST_F(TimerRecordsTest, PackOfferRunsForItsDaysUntilBought) {
    StarterPackSaveData pack;
    EXPECT_EQ(pack.OfferRemaining(timeService, 3), TimeSpan());
    EXPECT_FALSE(pack.IsAvailable(timeService, 3));

    pack.UnlockPack(timeService);
    EXPECT_EQ(pack.unlockDate, "Tue, 10 Mar 2026 11:00:00 GMT");
    clock.Advance(TimeSpan::FromDays(3));
    EXPECT_FALSE(pack.IsAvailable(timeService, 3));
    EXPECT_TRUE(pack.IsAvailable(timeService, 4));
    EXPECT_EQ(pack.OfferRemaining(timeService, 4), TimeSpan::FromDays(1));
    EXPECT_TRUE(pack.isUnlocked); // an expired offer stays unlocked

    pack.MarkAsPurchased(timeService);
    EXPECT_TRUE(pack.WasAlreadyPurchased());
    EXPECT_FALSE(pack.IsAvailable(timeService, 4));
    EXPECT_EQ(announced.Take(), 2);
    // A damaged unlock date (at the calendar's end, empty, unreadable) ends the offer instead
    // of raising every time the map asks.
    for (const char* date : {"Fri, 31 Dec 9999 23:00:00 GMT", "", "yesterday"}) {
        StarterPackSaveData damaged;
        damaged.isUnlocked = true;
        damaged.unlockDate = date;
        EXPECT_EQ(damaged.OfferRemaining(timeService, 4), TimeSpan()) << date;
        EXPECT_FALSE(damaged.IsAvailable(timeService, 4)) << date;
    }
}

TEST_F(TimerRecordsTest, SettingsTakeOnlyTheGivenValuesThatDiffer) {
    // The shape of the metagame's settings event.
    struct SettingsEvent {
        std::optional<bool> music;
        std::optional<bool> sound;
        std::optional<std::string> language;
    };
    SettingsSaveData settings;
    EXPECT_TRUE(settings.music);
    EXPECT_TRUE(settings.soundFx);
    EXPECT_EQ(settings.language, "default");

    // An empty optional leaves its setting alone, so only the sound changes. The event type is
    // local to this test, so ChangeFromEvent has to accept it by its member names.
    settings.ChangeFromEvent(SettingsEvent{std::nullopt, false, std::nullopt});
    EXPECT_FALSE(settings.soundFx);
    EXPECT_TRUE(settings.music);
    EXPECT_EQ(announced.Take(), 1);
    // These equal the current values, so nothing is announced. The next call changes all three
    // settings and still announces once.
    settings.ChangeSettings(true, false, std::string("default"));
    EXPECT_EQ(announced.Take(), 0);
    settings.ChangeSettings(false, true, std::string("de"));
    EXPECT_FALSE(settings.music);
    EXPECT_TRUE(settings.soundFx);
    EXPECT_EQ(settings.language, "de");
    EXPECT_EQ(announced.Take(), 1);
}

TEST_F(TimerRecordsTest, PromptFlagsAreOneWay) {
    GiveUsFeedbackSaveData feedback;
    RateThisAppSaveData rating;
    EXPECT_FALSE(feedback.WasAlreadyClicked());
    EXPECT_FALSE(rating.WasReviewAlreadyGiven());
    feedback.MarkAsClicked();
    rating.MarkAsClicked();
    EXPECT_TRUE(feedback.WasAlreadyClicked());
    EXPECT_TRUE(rating.WasReviewAlreadyGiven());
    // Both records announce on the same bus, so one counter sees one announcement from each.
    EXPECT_EQ(announced.Take(), 2);
}

} // namespace
} // namespace fern
