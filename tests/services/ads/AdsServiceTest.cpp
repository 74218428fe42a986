#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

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

std::vector<std::string> What(const LocalServiceLog& log) {
    std::vector<std::string> whats;
    for (const std::string& line : log.Lines()) {
        const auto at = line.find("\"what\":\"") + 8;
        whats.push_back(line.substr(at, line.find('"', at) - at));
    }
    return whats;
}

TEST(AdsServiceTest, StatesOfTheServiceThroughTheHouseAd) {
    AdsService ads;
    UnlockablesSaveData unlockables;
    ads.Initialize(nullptr, unlockables);
    auto& house = dynamic_cast<HouseAdNetwork&>(ads.Network());
    EXPECT_EQ(What(ads.log), (std::vector<std::string>{"initialize", "load", "loaded"}));

    // A view closed early earns nothing; the next ad was already loading when the show began.
    int completions = 0;
    ads.ShowAd([&] { ++completions; });
    house.Close();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(ads.IsAdAvailable());

    // A load that timed out is retried at once; any other load error is not.
    house.failNextLoad = AdsNetwork::kTimeout;
    ads.ShowAd([&] { ++completions; });
    ads.Update(ads.adDurationSeconds + 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(ads.IsAdAvailable()) << "the retry after the time-out loaded one";
    house.failNextLoad = "NO_FILL";
    ads.ShowAd([&] { ++completions; });
    EXPECT_FALSE(ads.IsAdAvailable());
    ads.Update(ads.adDurationSeconds + 0.1f);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(ads.IsAdAvailable()) << "no ad after a failed load";

    // A failed show drops the reward and loads the next ad.
    AdsService second;
    second.Initialize(nullptr, unlockables);
    auto& secondHouse = dynamic_cast<HouseAdNetwork&>(second.Network());
    secondHouse.failNextShow = "INTERNAL_ERROR";
    bool rewarded = false;
    engine::LogCapture log;
    second.ShowAd([&] { rewarded = true; });
    second.Update(10.f);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR"));
    EXPECT_TRUE(second.IsAdAvailable());
}

} // namespace
} // namespace fern
