#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/StorageTestSupport.h"
#include "save/Crypto.h"
#include "save/PlayerSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::Log;
namespace fs = std::filesystem;

constexpr const char* kEncryptedKey = "Player Save Data (encrypted)";
constexpr const char* kOldKey = "Player Save Data";

// Compares file names, not whole paths, and does not descend into subfolders. The directory order
// is unspecified, so callers check the count before they use the first entry.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class SavePersistenceTest : public ::testing::Test {
protected:
    SavePersistenceTest() {
        record.UsePreferenceStore(store, folder.Path());
        record.Enable();
    }

    // Works on a separate record that has no store, so neither the fixture's record nor its stored
    // text changes. Equal coins give equal text, which lets the tests compare whole documents.
    std::string DocumentWithCoins(int coins) {
        PlayerSaveData other;
        other.currency.coins = coins;
        return other.ToJson(true);
    }

    // Members are destroyed in reverse order, so the record goes before the store it saves to and
    // the folder it keeps files in.
    test::TempFolder folder;
    test::ScopedEnv key{"FERNMOOR_SAVE_CIPHER_KEY", std::nullopt};
    test::ScopedEnv iv{"FERNMOOR_SAVE_CIPHER_IV", std::nullopt};
    test::AnnouncementCounter announced;
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    PlayerSaveData record;
};

TEST_F(SavePersistenceTest, EveryAnnouncedChangeSavesTheEncipheredDocument) {
    record.currency.GiveCoins(30);
    ASSERT_TRUE(store->HasKey(kEncryptedKey));
    EXPECT_EQ(Crypto::Decrypt(store->GetString(kEncryptedKey)), record.ToJson(true));
    EXPECT_FALSE(store->HasKey(kOldKey));

    // The flag is static and shared by the whole bus, so it has to be reset, or later changes
    // would go unsaved. Here the record reaches 35 coins while the store still holds 30.
    MetagameEventService::ignoreSaveDataUpdates = true;
    record.currency.GiveCoins(5);
    MetagameEventService::ignoreSaveDataUpdates = false;
    EXPECT_NE(Crypto::Decrypt(store->GetString(kEncryptedKey)), record.ToJson(true)); // suppressed: not saved

    record.Disable();
    record.currency.GiveCoins(1);
    // The record now has 30 + 5 + 1 = 36 coins, but the store still has the 30 of the first save.
    EXPECT_EQ(nlohmann::json::parse(Crypto::Decrypt(store->GetString(kEncryptedKey)))["currency"]["coins"], 30);
}

TEST_F(SavePersistenceTest, LoadPrefersTheEncipheredKeyOverTheOldOne) {
    store->SetString(kEncryptedKey, Crypto::Encrypt(DocumentWithCoins(10)));
    store->SetString(kOldKey, DocumentWithCoins(20));
    engine::LogCapture log;
    record.Load();
    EXPECT_EQ(record.currency.coins, 10);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "encrypted"));
    EXPECT_EQ(store->GetString(kOldKey), DocumentWithCoins(20)); // never touched
}

TEST_F(SavePersistenceTest, OldPlainKeyAloneLoadsAndTheFollowingSaveWritesTheEncipheredKey) {
    store->SetString(kOldKey, DocumentWithCoins(20));
    record.Load(); // its announcement saves at once
    EXPECT_EQ(record.currency.coins, 20);
    ASSERT_TRUE(store->HasKey(kEncryptedKey));
    EXPECT_EQ(Crypto::Decrypt(store->GetString(kEncryptedKey)), DocumentWithCoins(20));
    EXPECT_TRUE(store->HasKey(kOldKey));
}

TEST_F(SavePersistenceTest, NothingStoredKeepsTheRecordWithAWarning) {
    // A direct assignment announces nothing, so the zero count below speaks for Load alone.
    record.currency.coins = 3;
    engine::LogCapture log;
    record.Load();
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "No data found to load. Keeping Player Save Data as it is."));
    EXPECT_EQ(record.currency.coins, 3);
    EXPECT_EQ(announced.Take(), 0);
    EXPECT_FALSE(store->HasKey(kEncryptedKey));
}

TEST_F(SavePersistenceTest, UnreadableSaveIsKeptInAFileBeforeTheNextSaveReplacesIt) {
    // Each text fails at a different stage: the first is not base64, the second deciphers to
    // broken JSON, and the third is valid JSON but a list instead of an object.
    for (const std::string& unreadable : {std::string("not base64 at all!"), Crypto::Encrypt("{ half a docu"),
                                          Crypto::Encrypt("[\"a list\"]")}) {
        SCOPED_TRACE(unreadable);
        // Files kept for the previous text are removed, so the count of one below belongs to this
        // text.
        for (const auto& old : FilesStartingWith(folder.Path(), "Player Save Data.unreadable")) fs::remove(old);
        store->SetString(kEncryptedKey, unreadable);
        record.currency.coins = 8;
        EXPECT_THROW(record.Load(), engine::GameError);
        EXPECT_EQ(record.currency.coins, 8);
        EXPECT_EQ(store->GetString(kEncryptedKey), unreadable); // no save at that moment

        engine::LogCapture log;
        // Going from 8 to 9 coins triggers the save that must set the unreadable text aside before
        // writing over it.
        record.currency.GiveCoins(1);
        const auto kept = FilesStartingWith(folder.Path(), "Player Save Data.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::ReadFile(kept[0]), unreadable);
        EXPECT_TRUE(log.Contains(Log::Level::Error, kept[0].string()));
        EXPECT_EQ(Crypto::Decrypt(store->GetString(kEncryptedKey)), record.ToJson(true));

        record.currency.GiveCoins(1); // the replaced text is gone from the store: nothing more to keep
        EXPECT_EQ(FilesStartingWith(folder.Path(), "Player Save Data.unreadable-").size(), 1u);
    }
}

TEST_F(SavePersistenceTest, UnreadableTextWrittenBySomeoneElseIsKeptToo) {
    engine::LogCapture log;
    record.currency.GiveCoins(1);
    // The text is changed behind the record's back and no Load fails first, so the save itself has
    // to examine what it is about to replace.
    store->SetString(kEncryptedKey, "garbage from a support script");
    record.currency.GiveCoins(1);
    const auto kept = FilesStartingWith(folder.Path(), "Player Save Data.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::ReadFile(kept[0]), "garbage from a support script");
}

TEST_F(SavePersistenceTest, WithoutAFolderTheUnreadableTextIsKeptUnderAStoreKey) {
    PlayerSaveData other;
    // No folder is passed, and this record is not enabled, so the test calls Save directly.
    other.UsePreferenceStore(store);
    store->SetString(kEncryptedKey, "garbage");
    engine::LogCapture log;
    ASSERT_TRUE(other.Save());
    std::vector<std::string> keptKeys;
    for (const std::string& k : store->Keys())
        if (k.rfind("Player Save Data (unreadable ", 0) == 0) keptKeys.push_back(k);
    ASSERT_EQ(keptKeys.size(), 1u);
    EXPECT_EQ(store->GetString(keptKeys[0]), "garbage");
    EXPECT_TRUE(log.Contains(Log::Level::Error, keptKeys[0]));
}

TEST_F(SavePersistenceTest, FilePreferenceStoreKeepsUnreadableSavesBesideItsFile) {
    // The record is given no folder here either, yet the kept file appears next to prefs.json, so
    // the place comes from the file store.
    auto fileStore = std::make_shared<engine::FilePreferenceStore>(folder / "prefs.json");
    fileStore->SetString(kEncryptedKey, "garbage");
    fileStore->Flush();
    engine::LogCapture log;
    PlayerSaveData other;
    other.UsePreferenceStore(fileStore);
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(FilesStartingWith(folder.Path(), "Player Save Data.unreadable-").size(), 1u);
    // Reading the file instead of the store object also proves that Save wrote its result to disk.
    const auto prefs = nlohmann::json::parse(test::ReadFile(folder / "prefs.json"));
    EXPECT_EQ(Crypto::Decrypt(prefs[kEncryptedKey].get<std::string>()), other.ToJson(true));
}

// A save that cannot be written is not success: the status says so for whoever tells the
// player, the record keeps its state, and the next announced change tries again.
TEST_F(SavePersistenceTest, AFailedSaveIsReportedAndTheNextChangeTriesAgain) {
    const fs::path data = folder / "data";
    fs::create_directory(data);
    auto fileStore = std::make_shared<engine::FilePreferenceStore>(data / "prefs.json");
    PlayerSaveData other;
    other.UsePreferenceStore(fileStore);
    other.Enable();
    other.currency.GiveCoins(5);
    EXPECT_FALSE(other.GetSaveStatus().isFailing);

    fs::remove_all(data); // the drive went away
    engine::LogCapture log;
    other.currency.GiveCoins(1);
    other.currency.GiveCoins(1);
    EXPECT_TRUE(other.GetSaveStatus().isFailing);
    EXPECT_EQ(other.GetSaveStatus().failedSaves, 2);
    EXPECT_NE(other.GetSaveStatus().lastProblem.find("could not save preferences to '" + (data / "prefs.json").string()),
              std::string::npos)
        << other.GetSaveStatus().lastProblem;
    EXPECT_EQ(other.currency.coins, 7);
    EXPECT_EQ(other.GetSaveStatus().PlayerNotice().rfind("Your progress is not being saved (could not save", 0), 0u);

    fs::create_directory(data);
    other.currency.GiveCoins(1);
    EXPECT_FALSE(other.GetSaveStatus().isFailing);
    EXPECT_EQ(other.GetSaveStatus().failedSaves, 2) << "the count covers the whole run";
    EXPECT_EQ(other.GetSaveStatus().PlayerNotice(), "");
    PlayerSaveData reloaded;
    reloaded.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(data / "prefs.json"));
    reloaded.Load();
    EXPECT_EQ(reloaded.currency.coins, 8);
}

// A save file that could not be read at start is never written over, so the player must hear
// at once that nothing will be saved, not after the first change is lost.
TEST_F(SavePersistenceTest, AStoreThatWillRefuseEverySaveIsFailingFromTheStart) {
    fs::create_directory(folder / "prefs.json"); // a folder where the file should be
    engine::LogCapture log;
    PlayerSaveData other;
    other.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(folder / "prefs.json"));
    EXPECT_TRUE(other.GetSaveStatus().isFailing);
    EXPECT_EQ(other.GetSaveStatus().failedSaves, 0);
    EXPECT_NE(other.GetSaveStatus().PlayerNotice().find("could not be read at start (a folder)"), std::string::npos)
        << other.GetSaveStatus().PlayerNotice();
    EXPECT_FALSE(other.Save());
    EXPECT_EQ(other.GetSaveStatus().failedSaves, 1);
}

TEST_F(SavePersistenceTest, StoredDocumentInteroperatesWithAStandardDesCbcTool) {
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final e would otherwise become part of it.
    record.settings.language = "Gr\xc3\xbc\xc3\x9f" "e";
    record.currency.GiveCoins(250);
    const std::string stored = store->GetString(kEncryptedKey);
    EXPECT_EQ(test::OpenSslDesCbc("QuillVex", "PlumCrag", stored, "-d -a -A"), record.ToJson(true));

    PlayerSaveData source;
    source.currency.coins = 4321;
    source.dinos.dinos.emplace_back("Snappy");
    const std::string theirs = test::OpenSslDesCbc("QuillVex", "PlumCrag", source.ToJson(true), "-a -A");
    store->SetString(kEncryptedKey, theirs);
    record.Load();
    EXPECT_EQ(record.ToJson(true), source.ToJson(true));
}

TEST_F(SavePersistenceTest, StoredTextWhosePlusSignsBecameSpacesStillLoads) {
    PlayerSaveData source;
    std::string stored;
    // Not every base64 text contains a plus sign, so the coins rise until one does. Without this
    // the replacement could change nothing and the test would prove nothing.
    for (int coins = 0; stored.find('+') == std::string::npos; ++coins) {
        source.currency.coins = coins;
        stored = Crypto::Encrypt(source.ToJson(true));
    }
    std::replace(stored.begin(), stored.end(), '+', ' ');
    store->SetString(kEncryptedKey, stored);
    record.Load();
    EXPECT_EQ(record.ToJson(true), source.ToJson(true));
}

TEST_F(SavePersistenceTest, SavingWithoutAStoreIsAnErrorThatTheBusHandlerLogs) {
    PlayerSaveData loose;
    EXPECT_THROW(loose.Save(), engine::GameError);
    EXPECT_THROW(loose.Load(), engine::GameError);
    // Direct calls throw, but a save started by an announcement has its error caught and logged,
    // so GiveCoins returns normally.
    loose.Enable();
    engine::LogCapture log;
    loose.currency.GiveCoins(1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Could not save Player Save Data"));
}

} // namespace
} // namespace fern
