// The controller's duties towards the platform services: remote values applied to the world
// once they are ready, the stored language at start, and the prompt links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "config/GiveUsFeedbackConfig.h"
#include "config/IslandConfig.h"
#include "config/RateThisAppConfig.h"
#include "engine/core/Log.h"
#include "metagame/MetagameControllerFixture.h"
#include "services/links/RecordingLinkOpener.h"
#include "services/localization/LocalLocalizationService.h"
#include "services/remote/RemoteConfigService.h"

namespace fern::test {
namespace {

namespace fs = std::filesystem;

// Feeds the service through a real file. It starts uninitialised, so each test decides when the
// remote values become ready.
class RemoteValuesTest : public MetagameControllerFixture {
public:
    // Clearing first removes leftovers of an aborted run that had the same process id. The folder
    // must exist before WriteRemoteValues, as a file stream does not create directories.
    RemoteValuesTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~RemoteValuesTest() override { fs::remove_all(folder); }

    // The stream is a temporary, destroyed at the end of its statement, which flushes and closes
    // the file before Initialize reads it. A named stream could leave the text in its buffer. A
    // second call replaces the earlier document.
    void WriteRemoteValues(const std::string& document) {
        std::ofstream(folder / RemoteConfigService::kFileName) << document;
        remote.Initialize(folder);
    }
    // An empty optional means that no remote value was applied, which differs from a remote value
    // of 0. The index is not checked, so the island must exist.
    std::optional<int> RemoteStars(int island) {
        return world.world->islands[static_cast<std::size_t>(island)]->remoteStarsToUnlock;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("fern-remote-values-" + std::to_string(::getpid()));
    RemoteConfigService remote;
};

TEST_F(RemoteValuesTest, AppliedOnceAfterTheValuesAreReadyAndNotBefore) {
    MetagameController& metagame = Enable();
    metagame.remoteConfigService = &remote;
    Step(3);
    EXPECT_FALSE(metagame.remoteValuesApplied) << "nothing fetched yet";
    EXPECT_FALSE(RemoteStars(0));

    // islandNr is informative: entries are matched to islands by position.
    WriteRemoteValues(R"({"islands": {"version": 2, "islands": [{"islandNr": 2, "starsToUnlock": 4}]}})");
    // Capturing starts before the step because the values are applied, and the messages logged,
    // within that one frame.
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(metagame.remoteValuesApplied);
    EXPECT_EQ(RemoteStars(0), 4);
    // The remote 4 takes precedence here, while the second island has no remote value and falls
    // back to its designed 6.
    EXPECT_EQ(world.world->islands[0]->StarsToUnlock(), 4);
    EXPECT_FALSE(RemoteStars(1)) << "an island without an entry keeps its designed value";
    EXPECT_EQ(world.world->islands[1]->StarsToUnlock(), 6);
    EXPECT_TRUE(log.Contains("No remote data for island  Island 2"));
    EXPECT_TRUE(log.Contains("ApplyRemoteValuesToWorld Done"));

    // Removing the value by hand makes a second application visible, since it would bring the 4
    // back.
    world.world->islands[0]->remoteStarsToUnlock.reset();
    Step(3);
    EXPECT_FALSE(RemoteStars(0)) << "applied once per controller, not every frame";
}

TEST_F(RemoteValuesTest, BadValuesAreLoggedAndChangeNothing) {
    struct Case {
        const char* document;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"islands": "not json"})", "not valid JSON"},
        {R"({"islands": [1, 2]})", "expected a JSON object"},
        {R"({"islands": {"islands": [{"islandNr": 1, "starsToUnlock": "ten"}]}})", "expected an integer"},
        {R"({"islands": {"islands": [{"islandNr": 1}]}})", "starsToUnlock: missing"},
        {R"({"islands": {"islands": [{"islandNr": 1, "starsToUnlock": -3}]}})", "must not be negative"},
        {R"({"islands": {"islands": {"islandNr": 1}}})", "expected a list"},
        {R"({"islands": {"version": "two", "islands": [{"starsToUnlock": 9}]}})", "expected an integer"},
        {R"({"dailyBonus": 5})", "'dailyBonus' is not used by this game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        world.world->islands[0]->remoteStarsToUnlock.reset();
        engine::LogCapture log;
        WriteRemoteValues(c.document);
        // A bad "islands" value is found when the file is read: the whole file is ignored
        // with one warning naming it; an unknown key is only reported when applied.
        const bool isIslands = std::string(c.document).find("islands") != std::string::npos;
        EXPECT_EQ(remote.IsRemoteDataReady(), !isIslands);
        remote.ApplyRemoteData(*world.world);
        EXPECT_TRUE(log.Contains(c.logged));
        if (isIslands) {
            EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, RemoteConfigService::kFileName));
        }
        EXPECT_FALSE(RemoteStars(0));
        EXPECT_TRUE(remote.islandsRemoteData.islands.empty()) << "a bad document is not kept";
    }
}

TEST(IslandsRemoteDataTest, TheDocumentRoundTripsInFieldOrder) {
    IslandsRemoteData data;
    data.version = 3;
    data.designNotes = "easier start";
    // The 0 checks that a zero count is written out and not dropped as a default.
    data.islands = {{1, 0}, {2, 12}};
    const std::string compact = data.ToJson(false);
    EXPECT_EQ(compact, R"({"version":3,"designNotes":"easier start","islands":[{"islandNr":1,"starsToUnlock":0},)"
                       R"({"islandNr":2,"starsToUnlock":12}]})");
    IslandsRemoteData read;
    ASSERT_TRUE(read.FromRemote(data.Json(), RemoteValueSource::Remote));
    EXPECT_EQ(read.ToJson(false), compact);
    EXPECT_EQ(read.valueSource, RemoteValueSource::Remote);
    // Reading into a filled object overlays it: version changes and the two islands remain. Start
    // from a new object where old members must not survive.
    ASSERT_TRUE(read.FromJson(R"({"version": 4})"));
    EXPECT_EQ(read.islands.size(), 2u) << "members not in the document stay";
}

TEST_F(RemoteValuesTest, TheStoredLanguageIsAppliedOnTheFirstFrame) {
    LocalLocalizationService localization({"en", "de", "fr"});
    // "de" is not the first supported code, so falling back to the first language would be
    // noticed.
    Save().settings.language = "de";
    MetagameController& metagame = Enable();
    metagame.localizationService = &localization;
    EXPECT_FALSE(localization.IsInitialized());
    Step();
    EXPECT_TRUE(localization.IsInitialized());
    EXPECT_EQ(localization.GetSelectedLocaCode(), "de");
}

TEST_F(RemoteValuesTest, PromptClicksAreRecordedThenOpenTheirLinks) {
    RecordingLinkOpener links;
    auto feedback = std::make_shared<GiveUsFeedbackConfig>();
    feedback->url = "https://fernmoor.net/feedback";
    // Both store links are set so that the opened one shows which was chosen: here a rating click
    // opens the Play Store link alone.
    auto rating = std::make_shared<RateThisAppConfig>();
    rating->googlePlayStoreUrl = "https://play.google.com/store/apps/details?id=net.fernmoor.game";
    rating->appleAppStoreUrl = "https://apps.apple.com/app/fernmoor";
    MetagameController& metagame = Enable();
    metagame.linkOpener = &links;
    metagame.giveUsFeedbackConfig = feedback;
    metagame.rateThisAppConfig = rating;
    Step();

    MetagameEvents::FeedbackClicked();
    EXPECT_TRUE(Save().giveUsFeedback.WasAlreadyClicked());
    MetagameEvents::RateThisAppClicked();
    EXPECT_TRUE(Save().rateThisApp.hasGivenReview);
    EXPECT_EQ(links.OpenedUrls(), (std::vector<std::string>{feedback->url, rating->googlePlayStoreUrl}));

    // A prompt without a link (or a scene without an opener) still records the click.
    feedback->url.clear();
    // The two clicks now fail for different reasons. Feedback lacks both link and opener and
    // reports the missing link, while rating still has its links and reports the missing opener.
    metagame.linkOpener = nullptr;
    engine::LogCapture log;
    MetagameEvents::FeedbackClicked();
    MetagameEvents::RateThisAppClicked();
    EXPECT_TRUE(log.Contains("No feedback link is configured"));
    EXPECT_TRUE(log.Contains("No link opener in this scene"));
    // Still the two links from the first round, so neither of the later clicks opened anything.
    EXPECT_EQ(links.OpenedUrls().size(), 2u);
}

} // namespace
} // namespace fern::test
