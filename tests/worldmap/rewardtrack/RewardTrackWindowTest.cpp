// The reward track clicked through as a player does: past, present and future segments with the
// progress bar, claiming the ready items in order (one claim per double tap), premium items
// locked until the season pass is bought, the window scrolled to what can be claimed, the
// notice of items collected at the last season change, and a sane season timer.
#include <gtest/gtest.h>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RewardTrackConfig.h"
#include "config/ShopConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/rewardtrack/RewardTrackItemController.h"
#include "worldmap/rewardtrack/RewardTrackProgressBar.h"
#include "worldmap/rewardtrack/RewardTrackWindow.h"
#include "worldmap/shop/ShopWindow.h"

namespace fern {
namespace {

class RewardTrackWindowTest : public ::testing::Test, public test::WorldMapRun {
protected:
    engine::ScopedClockOverride clock{engine::DateTime(2026, 6, 10, 12, 0, 0, engine::DateTimeKind::Utc)};

    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    RewardTrackWindow& Track() { return *Windows().windows.rewardTrackWindow; }
    const RewardTrackSeasonConfig& Season() { return *root.rewardTrack->seasons.front(); }
    RewardTrackItemController& Slot(bool premium, int milestone) {
        const RewardTrackField& field = Track().view.trackSegments[static_cast<std::size_t>(milestone - 1)];
        return premium ? *field.premiumItem : *field.standardItem;
    }
    /// Points that fill the first `full` segments and `extra` points of the next.
    int Points(int full, int extra = 0) {
        int points = extra;
        for (int i = 0; i < full; ++i) points += Season().segments[static_cast<std::size_t>(i)].progressCost;
        return points;
    }

    void OpenTrack(int progress, int coins = 0) {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        Save().currency.coins = coins;
        for (const auto& feature : {root.rewardTrack->featureUnlock, root.shop->featureUnlock}) {
            Save().unlockables.Unlock(*feature);
            Save().unlockables.FindUnlock(*feature)->wasClaimed = true;
        }
        TimeService time;
        Save().rewardTrack.UnlockTrack(time, Save().timer);
        Save().rewardTrack.progress = progress;
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
        Click("Reward Track Button");
        Seconds(1.f);
        ASSERT_TRUE(Track().IsOpen());
    }
    /// Scrolls the slot's field into view and taps the slot.
    void TapSlot(bool premium, int milestone) {
        Track().SnapToSegment(Track().view.trackSegments[static_cast<std::size_t>(milestone - 1)]);
        Frames(1);
        Click((premium ? "Track Premium Item " : "Track Standard Item ") + std::to_string(milestone));
        Frames(2);
    }
};

TEST_F(RewardTrackWindowTest, SegmentsShowWhereTheSeasonStands) {
    OpenTrack(Points(2, 1));
    const auto& fields = Track().view.trackSegments;
    ASSERT_GE(fields.size(), 4u);
    EXPECT_EQ(fields[0].segmentState, TrackRewardSegmentState::Past);
    EXPECT_EQ(fields[1].segmentState, TrackRewardSegmentState::Past);
    EXPECT_EQ(fields[2].segmentState, TrackRewardSegmentState::Present);
    EXPECT_EQ(fields[3].segmentState, TrackRewardSegmentState::Future);
    EXPECT_EQ(Track().PresentSegment(), 2);
    EXPECT_TRUE(Track().view.vignette->gameObject().activeSelf());
    EXPECT_EQ(Track().view.vignette->anchoredPosition.x, engine::RectTransform::Of(*fields[2].root).anchoredPosition.x);
    EXPECT_FALSE(Track().view.completeTrackLabel->activeSelf());
    EXPECT_EQ(Track().view.rewardTrackProgressBar->view.progressText->text,
              "1 / " + std::to_string(Season().segments[2].progressCost));
    EXPECT_EQ(Track().view.rewardTrackProgressBar->view.nextLevelText->text, "3");
    // The path into an even field goes down, into an odd one up; past up to the present field.
    EXPECT_TRUE(fields[2].previousPath.pastDown->activeSelf());
    EXPECT_TRUE(fields[1].previousPath.pastUp->activeSelf());
    EXPECT_TRUE(fields[3].previousPath.futureUp->activeSelf());
    EXPECT_EQ(Track().SeasonTimerText(), "30d 0h");
}

TEST_F(RewardTrackWindowTest, ReadyItemsAreClaimedInOrderOncePerTap) {
    OpenTrack(Points(2));
    EXPECT_TRUE(Slot(false, 1).IsReady());
    EXPECT_FALSE(Slot(false, 2).IsReady()) << "the next full segment waits for the first";
    EXPECT_FALSE(Slot(false, 2).view.checkmarkIcon->activeSelf());
    EXPECT_TRUE(Slot(true, 1).view.lockIcon->activeSelf()) << "premium items are locked without the pass";
    EXPECT_FALSE(Slot(true, 1).IsReady());

    // Milestone 1's standard item is 100 coins; a double tap claims it once.
    Track().SnapToSegment(Track().view.trackSegments[0]);
    Frames(1);
    engine::GameObject* first = Named("Track Standard Item 1");
    ASSERT_NE(first, nullptr);
    Click(*first);
    Click(*first);
    Frames(2);
    EXPECT_EQ(Save().currency.coins, 100);
    EXPECT_EQ(Save().rewardTrack.claimedStandardItems, 1);
    EXPECT_TRUE(Slot(false, 1).view.checkmarkIcon->activeSelf());
    EXPECT_TRUE(Slot(false, 2).IsReady());

    // A tap on a premium slot without the pass, or on a future one, takes nothing.
    TapSlot(true, 1);
    TapSlot(false, 3);
    EXPECT_EQ(Save().rewardTrack.claimedPremiumItems, 0);
    EXPECT_EQ(Save().rewardTrack.claimedStandardItems, 1);

    // Milestone 2's standard item is a card pack: claimed, and the player has the cards.
    const int cardsBefore = Save().dinos.GetDino(*assets.database->Get<DinoUnitConfig>("Snappy")).collectedCards;
    TapSlot(false, 2);
    EXPECT_EQ(Save().rewardTrack.claimedStandardItems, 2);
    EXPECT_GT(Save().dinos.GetDino(*assets.database->Get<DinoUnitConfig>("Snappy")).collectedCards, cardsBefore);
}

TEST_F(RewardTrackWindowTest, TheSeasonPassUnlocksThePremiumLine) {
    Save().currency.diamonds = 1000;
    OpenTrack(Points(1));
    Click("Season Pass Button");
    Seconds(1.f);
    ASSERT_TRUE(Windows().windows.shopWindow->IsOpen()) << "the shop is pushed on the season-pass offer";
    Click("Details Buy Button");
    Seconds(0.5f);
    ASSERT_TRUE(Save().rewardTrack.IsSeasonPassActive(Save().timer));
    Seconds(1.f);
    ASSERT_TRUE(Track().IsOpen()) << "the track comes back from under the shop";
    EXPECT_FALSE(Slot(true, 1).view.lockIcon->activeSelf());
    EXPECT_TRUE(Slot(true, 1).IsReady());
    EXPECT_TRUE(Track().view.claimedSeasonPassTicket->activeSelf());
    const int diamonds = Save().currency.diamonds;
    TapSlot(true, 1);  // 5 diamonds
    EXPECT_EQ(Save().rewardTrack.claimedPremiumItems, 1);
    EXPECT_EQ(Save().currency.diamonds, diamonds + 5);
}

TEST_F(RewardTrackWindowTest, TheWindowScrollsToWhatCanBeClaimedFirst) {
    OpenTrack(Points(6));
    // Nothing claimed: milestone 1 is at the view's left edge, not the present milestone 7.
    EXPECT_NEAR(Track().view.scrollContent->anchoredPosition.x, 0.f, 1.f);
    Save().rewardTrack.claimedStandardItems = 6;
    Save().rewardTrack.MakeDirty();
    Frames(2);
    Track().SnapToPresentSegment();
    EXPECT_LT(Track().view.scrollContent->anchoredPosition.x, -100.f) << "now the present milestone";
}

TEST_F(RewardTrackWindowTest, ACompletedTrackHasNoPresentSegment) {
    OpenTrack(Points(static_cast<int>(Season().segments.size())) + 5);
    EXPECT_EQ(Track().PresentSegment(), -1);
    EXPECT_FALSE(Track().view.vignette->gameObject().activeSelf());
    EXPECT_TRUE(Track().view.completeTrackLabel->activeSelf());
    EXPECT_EQ(Track().view.rewardTrackProgressBar->view.nextLevelText->text, std::to_string(Season().segments.size() + 1));
}

TEST_F(RewardTrackWindowTest, TheLastSeasonsCollectedItemsAreAnnouncedOnce) {
    Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason = 3;
    OpenTrack(0);
    ASSERT_TRUE(Track().view.autocollectInfoDialog->activeSelf());
    EXPECT_NE(Track().view.autocollectInfoText->text.find('3'), std::string::npos);
    EXPECT_EQ(Save().rewardTrack.unclaimedAutoCollectedItemsFromLastSeason, 0);
    Click("Autocollect OK Button");
    Frames(2);
    EXPECT_FALSE(Track().view.autocollectInfoDialog->activeSelf());
    Track().RefreshModel();
    EXPECT_FALSE(Track().view.autocollectInfoDialog->activeSelf());
}

TEST_F(RewardTrackWindowTest, TheSeasonTimerNeverGoesBelowZero) {
    OpenTrack(0);
    clock.Advance(engine::TimeSpan::FromDays(45));  // the season ran out while the window shows
    Track().RefreshModel();
    EXPECT_EQ(Track().SeasonTimerText(), "0d 0h");
    Save().timer.rewardTrackSeasonStarted = "not a date";
    EXPECT_EQ(Track().SeasonTimerText(), "--");
}

TEST_F(RewardTrackWindowTest, AGainFillsTheBarToItsEndWhileTheCountGoesOn) {
    OpenTrack(0);
    RewardTrackProgressBar& bar = *Track().view.rewardTrackProgressBar;
    const float full = bar.view.progressBarFrame->size().x;
    bar.UpdateModel({7, 10, 3, false});
    EXPECT_FLOAT_EQ(bar.view.progressBar->sizeDelta.x, full * 0.7f);
    EXPECT_EQ(bar.view.progressText->text, "7 / 10");
    bar.StartAnimateProgressGain(0);
    EXPECT_FALSE(bar.IsAnimating());
    bar.StartAnimateProgressGain(5);
    Seconds(0.5f);
    EXPECT_EQ(bar.view.progressText->text, "7 / 10") << "the gain waits a second";
    Seconds(2.f);
    EXPECT_FLOAT_EQ(bar.view.progressBar->sizeDelta.x, full);
    EXPECT_EQ(bar.view.progressText->text, "12 / 10");
    bar.UpdateModel({0, 0, 9, true});
    EXPECT_FLOAT_EQ(bar.view.progressBar->sizeDelta.x, full) << "a goal of 0 reads as full";
    EXPECT_FALSE(bar.view.nextLevelText->gameObject().activeSelf());
}

} // namespace
} // namespace fern

namespace fern {
namespace {

// Pictures of the reward track for a person to look at.
TEST_F(RewardTrackWindowTest, Screenshots) {
    const char* folder = std::getenv("FERN_POPUP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_POPUP_SCREENSHOT_DIR to write the reward track screenshots";
    const std::string dir(folder);
    OpenTrack(Points(3, 2));
    Screenshot(dir + "/reward-track.png");
    Click("Track Standard Item 1");
    Frames(6);
    Screenshot(dir + "/reward-track-claim.png");
}

} // namespace
} // namespace fern
