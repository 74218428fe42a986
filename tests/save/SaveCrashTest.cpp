// Saving must survive the process being killed at any instant: the store then reads back to the
// previous or the new complete document, never to a mix or to nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/StorageTestSupport.h"
#include "save/Crypto.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEncryptedKey = "Player Save Data (encrypted)";

// The n-th document the saving child writes; its size changes with n so that a torn write
// could not pass for a whole one.
void FillGeneration(PlayerSaveData& record, int n) {
    record.currency.coins = n;
    record.plainText = std::string(static_cast<std::size_t>(n % 97) * 40, 'x');
    record.dinos.dinos.clear();
    for (int i = 0; i < n % 13; ++i) record.dinos.dinos.emplace_back("Dino " + std::to_string(i));
}

std::string DocumentOfGeneration(int n) {
    PlayerSaveData record;
    FillGeneration(record, n);
    return record.ToJson(true);
}

/// The generation the store in `folder` holds, -1 when it holds no save; fails the test when
/// the stored text is not exactly one generation's complete document.
int StoredGeneration(const fs::path& folder) {
    engine::LogCapture log; // a damaged file would be reported here
    engine::FilePreferenceStore store(folder / "prefs.json");
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);
    if (!store.HasKey(kEncryptedKey)) return -1;
    PlayerSaveData record;
    record.FromJson(Crypto::Decrypt(store.GetString(kEncryptedKey)));
    const int n = record.currency.coins;
    EXPECT_EQ(record.ToJson(true), DocumentOfGeneration(n));
    return n;
}

/// In a child: continues from the stored generation and saves the next ones until killed.
[[noreturn]] void SaveForever(const fs::path& folder) {
    engine::Log::SetPrintLevel(engine::Log::Level::Error);
    auto store = std::make_shared<engine::FilePreferenceStore>(folder / "prefs.json");
    PlayerSaveData record;
    record.UsePreferenceStore(store);
    int n = 0;
    if (store->HasKey(kEncryptedKey)) {
        record.FromJson(Crypto::Decrypt(store->GetString(kEncryptedKey)));
        n = record.currency.coins;
    }
    for (;;) {
        FillGeneration(record, ++n);
        record.Save();
    }
}

TEST(SaveCrash, KillingASavingProcessAtRandomMomentsNeverLeavesAPartialSave) {
    test::TempFolder folder;
    std::mt19937 random(20260310);
    std::uniform_int_distribution<int> pauseMicros(1000, 25000);
    int lastSeen = -1;
    int advanced = 0;
    for (int kill = 0; kill < 50; ++kill) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(folder.Path());
        ::usleep(static_cast<useconds_t>(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        SCOPED_TRACE("after kill " + std::to_string(kill));
        const int stored = StoredGeneration(folder.Path());
        // Either the save before the kill or one written since: never older, never lost.
        EXPECT_GE(stored, lastSeen);
        if (stored > lastSeen) ++advanced;
        lastSeen = stored;
    }
    EXPECT_GE(advanced, 5) << "the children hardly ever got a save done; the test proved little";
}

TEST(SaveCrash, KillAtEachStageOfTheReplacementReadsBackThePreviousDocument) {
    for (auto stage : {engine::AtomicFile::Stage::TemporarySynced, engine::AtomicFile::Stage::BackupKept}) {
        SCOPED_TRACE(static_cast<int>(stage));
        test::TempFolder folder;
        const int code = test::RunInChild([&] {
            engine::Log::SetPrintLevel(engine::Log::Level::Error);
            auto store = std::make_shared<engine::FilePreferenceStore>(folder / "prefs.json");
            PlayerSaveData record;
            record.UsePreferenceStore(store);
            FillGeneration(record, 1);
            record.Save();
            FillGeneration(record, 2);
            store->SetString("marker", "before the second save");
            store->Flush();
            engine::AtomicFile::SetStageHookForTesting([stage](engine::AtomicFile::Stage reached) {
                if (reached == stage) ::raise(SIGKILL);
            });
            record.Save();
            return 0;
        });
        EXPECT_EQ(code, 128 + SIGKILL);
        EXPECT_EQ(StoredGeneration(folder.Path()), 1);
    }
}

} // namespace
} // namespace fern
