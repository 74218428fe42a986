/*
 * Drives the ad service by hand through Update, without a real ad or clock, and checks when the
 * completion callback runs and when an ad is available.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/UnlockableConfig.h"
#include "save/UnlockablesSaveData.h"
#include "services/ads/AdsService.h"

namespace fern {
namespace {

TEST(AdsServiceTest, TheBuiltInAdCompletesOnceAfterItsDurationAndTheNextIsReady) {
    AdsService ads;
    UnlockablesSaveData unlockables;
    ads.Initialize(nullptr, unlockables);
    ASSERT_TRUE(ads.IsAdAvailable());
    int completions = 0;
    ads.ShowAd([&] { ++completions; });
    EXPECT_FALSE(ads.IsAdAvailable()) << "the ad is being shown";
    ads.Update(ads.adDurationSeconds * 0.5f);
    EXPECT_EQ(completions, 0);
    // Half a duration plus a full one passes the end, so the callback runs here. The further
    // update shows that it does not run twice.
    ads.Update(ads.adDurationSeconds);
    ads.Update(ads.adDurationSeconds);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ads.IsAdAvailable());
}

TEST(AdsServiceTest, DisabledOrNotYetUnlockedAdsNeverBecomeAvailable) {
    UnlockablesSaveData unlockables;
    AdsService disabled;
    disabled.areAdsEnabled = false;
    disabled.Initialize(nullptr, unlockables);
    AdsService locked;
    locked.featureUnlock = std::make_shared<FeatureUnlockConfig>();
    locked.featureUnlock->name = "Ads Feature";
    locked.Initialize(nullptr, unlockables);
    // One service is switched off by its flag, the other waits for a feature the fresh save data
    // has not unlocked. Both must drop the callback, or a reward could be given without an ad.
    for (AdsService* ads : {&disabled, &locked}) {
        EXPECT_FALSE(ads->IsInitialized());
        EXPECT_FALSE(ads->IsAdAvailable());
        bool completed = false;
        ads->ShowAd([&] { completed = true; });
        ads->Update(10.f);
        EXPECT_FALSE(completed);
    }
}

} // namespace
} // namespace fern
