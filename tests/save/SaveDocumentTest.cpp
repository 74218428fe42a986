#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "config/EnergyConfig.h"
#include "config/RootConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/PlayerSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::Log;
using Json = nlohmann::ordered_json;

// Sets only the energy config, the one part of the root these tests vary; its value comes back as
// currency.energy after Reset.
RootConfig RootWithInitialEnergy(int energy) {
    RootConfig root;
    root.energy = std::make_shared<EnergyConfig>();
    root.energy->initialEnergy = energy;
    return root;
}

// Returns the names in document order, which holds only because Json is ordered_json here. With
// the default json type they would come out sorted and the order checks would fail.
std::vector<std::string> MemberNames(const Json& object) {
    std::vector<std::string> names;
    for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
    return names;
}

class SaveDocumentTest : public ::testing::Test {
protected:
    // Tests call Take just before the step they examine, to discard what their setup announced.
    test::AnnouncementCounter announced;
    PlayerSaveData record;
};

TEST_F(SaveDocumentTest, DocumentListsEveryFieldInDeclarationOrderPrettyPrinted) {
    record.dinos.dinos.emplace_back("Snappy");
    record.dinos.dinos.back().LevelUp();
    const std::string text = record.ToJson(false); // always pretty-printed
    EXPECT_EQ(text.rfind("{\n    \"plainText\": \"Water\",\n    \"version\": 0,\n    \"cheats\": {\n", 0), 0u) << text;

    const Json document = Json::parse(text);
    EXPECT_EQ(MemberNames(document),
              (std::vector<std::string>{"plainText", "version", "cheats", "settings", "currency", "unclaimedCurrency",
                                        "hero", "worldMap", "dinos", "shots", "spells", "unlockables", "timer",
                                        "dailyOffers", "rewardTrack", "starterPack", "legendaryPack", "hints",
                                        "giveUsFeedback", "rateThisApp", "fasterShotsSaveData", "tutorial"}));
    EXPECT_EQ(MemberNames(document["tutorial"]), (std::vector<std::string>{"ingameLevelId", "ingameStep", "topics"}));
    EXPECT_EQ(MemberNames(document["dinos"]["dinos"][0]),
              (std::vector<std::string>{"name", "collectedCards", "unclaimedCards", "level", "isUnlocked", "isClaimed",
                                        "aquiredItemLevel", "equippedItemLevel", "isPremiumSkinUnlocked",
                                        "hasNewUpgradeNotifcation", "trainingTimerStarted"}));
    EXPECT_EQ(document["dinos"]["dinos"][0]["level"], 2); // private, stored all the same
    EXPECT_EQ(MemberNames(document["worldMap"]),
              (std::vector<std::string>{"lastPlayedLevelId", "maxPlayedLevelId", "islands"}));
    EXPECT_EQ(MemberNames(document["worldMap"]["lastPlayedLevelId"]), (std::vector<std::string>{"islandIdx", "levelIdx"}));
    EXPECT_EQ(MemberNames(document["rewardTrack"]),
              (std::vector<std::string>{"isUnlocked", "progress", "unclaimedProgress", "lastSeasonPassDate",
                                        "seasonIndex", "claimedPremiumItems", "claimedStandardItems",
                                        "unclaimedAutoCollectedItemsFromLastSeason"}));
    EXPECT_EQ(document["timer"]["energyTimerStarted"], ""); // never set is written as ""
}

TEST_F(SaveDocumentTest, ResetGivesTheNewGameDocument) {
    record.plainText = "kept";
    record.currency.coins = 900;
    record.dinos.dinos.emplace_back("Snappy");
    record.worldMap.GetOrCreateLevel(LevelId(1, 2)).acquiredStars = 3;
    record.rewardTrack.seasonIndex = 4;
    record.settings.language = "fr";
    announced.Take();

    record.Reset(RootWithInitialEnergy(7));
    EXPECT_EQ(announced.Take(), 1);
    const Json document = Json::parse(record.ToJson(true));
    EXPECT_EQ(document["plainText"], "kept");
    EXPECT_EQ(document["settings"], Json::parse(R"({"music": true, "soundFx": true, "language": "default", "musicVolume": 1.0, "soundVolume": 1.0})"));
    EXPECT_EQ(document["currency"], Json::parse(R"({"energy": 7, "diamonds": 0, "coins": 0})"));
    EXPECT_EQ(document["unclaimedCurrency"], Json::parse(R"({"energy": 0, "diamonds": 0, "coins": 0})"));
    EXPECT_EQ(document["hero"]["meleeLevel"], 1);
    EXPECT_EQ(document["hero"]["rangedLevel"], 1);
    EXPECT_EQ(document["hero"]["healthLevel"], 1);
    EXPECT_EQ(document["rewardTrack"]["seasonIndex"], -1);
    EXPECT_EQ(document["rewardTrack"]["isUnlocked"], false);
    EXPECT_EQ(document["worldMap"]["islands"], Json::array());
    EXPECT_EQ(document["worldMap"]["lastPlayedLevelId"], Json::parse(R"({"islandIdx": 0, "levelIdx": 0})"));
    for (const char* list : {"dinos", "shots", "spells"}) EXPECT_EQ(document[list][list], Json::array()) << list;
    EXPECT_EQ(document["unlockables"]["unlocks"], Json::array());
    EXPECT_EQ(document["dailyOffers"]["purchases"], Json::array());
    EXPECT_EQ(document["legendaryPack"], Json::parse(R"({"isUnlocked": false, "unlockDate": "", "purchaseDate": ""})"));
}

TEST_F(SaveDocumentTest, ReadingOverwritesOnlyThePresentMembersAndIgnoresUnknownOnes) {
    record.legendaryPack.isUnlocked = true;
    record.legendaryPack.unlockDate = "Tue, 10 Mar 2026 07:30:05 GMT";
    record.currency.diamonds = 40;
    record.dinos.dinos.emplace_back("Old");
    announced.Take();

    // A document saved before the legendary pack existed, from a build with a field since removed.
    record.FromJson(R"({"currency": {"coins": 12}, "retiredField": [1, 2],
                        "dinos": {"dinos": [{"name": "Snappy", "collectedCards": 3}]},
                        "starterPack": {"isUnlocked": true}})");
    EXPECT_EQ(announced.Take(), 1);
    EXPECT_EQ(record.currency.coins, 12);
    EXPECT_EQ(record.currency.diamonds, 40);         // missing member keeps the value
    ASSERT_EQ(record.dinos.dinos.size(), 1u);         // an array replaces the whole list
    EXPECT_EQ(record.dinos.dinos[0].name, "Snappy");
    // The entry gives only a name and cards, so its level is that of a newly made dino; nothing
    // carries over from "Old".
    EXPECT_EQ(record.dinos.dinos[0].LevelWithoutTraining(), 1);
    EXPECT_TRUE(record.starterPack.isUnlocked);
    EXPECT_TRUE(record.legendaryPack.isUnlocked);     // left as it was in memory
    EXPECT_EQ(record.legendaryPack.unlockDate, "Tue, 10 Mar 2026 07:30:05 GMT");
}

TEST_F(SaveDocumentTest, MemberOfTheWrongKindKeepsItsFieldAndIsNamedInAWarning) {
    record.currency.coins = 5;
    record.settings.music = true;
    engine::LogCapture log;
    // Four members are refused, for different reasons: text for a number, a number for a bool, a
    // number beyond the 32-bit range, and text for an object. Refusal is per member, so energy is
    // still read as 3 although coins beside it is not.
    record.FromJson(R"({"currency": {"coins": "lots", "energy": 3}, "settings": {"music": 1},
                        "hero": {"meleeLevel": 9999999999}, "worldMap": "nowhere"})");
    EXPECT_EQ(record.currency.coins, 5);
    EXPECT_EQ(record.currency.energy, 3);
    EXPECT_TRUE(record.settings.music);
    EXPECT_EQ(record.hero.meleeLevel, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'currency.coins'"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'settings.music'"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'hero.meleeLevel'"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "'worldMap'"));
    // The exact count also shows that the accepted energy and the many absent members cause no
    // warning.
    EXPECT_EQ(log.Count(Log::Level::Warning), 4);
}

TEST_F(SaveDocumentTest, FormerEnergyTimerMemberFillsTheRenamedField) {
    record.FromJson(R"({"timer": {"lastEnergyRefresh": "Tue, 10 Mar 2026 07:30:05 GMT"}})");
    EXPECT_EQ(record.timer.energyTimerStarted, "Tue, 10 Mar 2026 07:30:05 GMT");
    // With both names present, the former one must not overwrite the current one.
    record.FromJson(R"({"timer": {"lastEnergyRefresh": "old", "energyTimerStarted": "new"}})");
    EXPECT_EQ(record.timer.energyTimerStarted, "new"); // the current name wins
    // Writing uses the current name alone, so an old save changes over the next time it is stored.
    EXPECT_EQ(Json::parse(record.ToJson(true))["timer"].count("lastEnergyRefresh"), 0u);
}

TEST_F(SaveDocumentTest, TextThatIsNoDocumentThrowsAndChangesNothing) {
    record.currency.coins = 77;
    const std::string before = record.ToJson(true);
    announced.Take();
    // The last text lacks its closing brace but starts with a valid coins value of 1. Coins
    // staying at 77 shows that the whole text is parsed before any field is set.
    for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"currency\": {\"coins\": 1}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(record.FromJson(text), engine::GameError);
    }
    EXPECT_EQ(record.ToJson(true), before);
    EXPECT_EQ(announced.Take(), 0);
}

TEST_F(SaveDocumentTest, DocumentRoundTripsThroughAnotherRecord) {
    record.Reset(RootWithInitialEnergy(5));
    record.currency.GiveCoins(1234);
    record.hero.LevelUp(StatConfig::Stat::Magic);
    record.worldMap.MarkLevelAsCompleted(LevelId(2, 4), 2);
    record.worldMap.StoreLastPlayedLevel(LevelId(2, 4));
    record.timer.energyTimerStarted = "Tue, 10 Mar 2026 07:30:05 GMT";
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and would otherwise read \x9fe as one value. The bytes are UTF-8 for two non-ASCII
    // letters, and the inner quotes need escaping in JSON.
    record.settings.language = "Gr\xc3\xbc\xc3\x9f" "e \"quoted\"";
    // Called for its side effect: it adds a purchase entry, so the list is not empty in the round
    // trip.
    record.dailyOffers.GetOrCreatePurchaseForSlot(3);
    PlayerSaveData copy;
    copy.FromJson(record.ToJson(true));
    // The copy started from defaults, so a changed field that was not written or not read back
    // would make the texts differ.
    EXPECT_EQ(copy.ToJson(true), record.ToJson(true));
}

TEST_F(SaveDocumentTest, IsAListenerButNotTheMainHandlerAndCarriesTheStorageKeys) {
    EXPECT_FALSE(record.IsMainHandler());
    EXPECT_EQ(record.name, "Player Save Data");
    // Both keys derive from the name: the old one is the name itself, the encrypted one adds a
    // suffix. Existing saves are found by these exact texts.
    EXPECT_EQ(record.StorageKey_Encrypted(), "Player Save Data (encrypted)");
    EXPECT_EQ(record.StorageKey_Old(), "Player Save Data");
    EXPECT_EQ(record.Decrypt(), "Water");
    EXPECT_EQ(record.Encrypt().size() % 4, 0u);
}

} // namespace
} // namespace fern
