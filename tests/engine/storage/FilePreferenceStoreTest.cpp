#include "engine/storage/FilePreferenceStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/resource.h>

namespace fern::engine {
namespace {

namespace fs = std::filesystem;

// The members are set up in declaration order, so `folder` must stay above the paths built from
// it.
class FilePreferenceStoreTest : public ::testing::Test {
protected:
    // A fixed local time names the moved-aside files predictably.
    ScopedTimeZone zone{"UTC0"};
    // This time becomes the "20261218-103005" in the names of moved-aside files.
    ScopedClockOverride clock{DateTime(2026, 12, 18, 10, 30, 5, DateTimeKind::Utc)};
    test::TempFolder folder;
    fs::path file = folder / "prefs.json";
    fs::path backup = folder / "prefs.json.bak";
    fs::path aside = folder / "prefs.json.corrupt-20261218-103005";

    // Writes both files directly, bypassing the store, so a test can plant broken content. The
    // older generation comes first.
    void WriteGenerations(const std::string& previous, const std::string& current) {
        test::WriteFile(backup, previous);
        test::WriteFile(file, current);
    }
};

TEST_F(FilePreferenceStoreTest, WritesOneSortedPrettyObjectOfStrings) {
    {
        FilePreferenceStore store(file);
        store.SetString("b", "two");
        store.SetString("a", "1");
        // The literal is split before "e" because a hex escape takes every hex digit that follows,
        // and "\x9fe" would be read as one number.
        store.SetString("\xc3\xbc", "Gr\xc3\xbc\xc3\x9f" "e \"quoted\"\n");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(test::ReadFile(file),
              "{\n"
              "  \"a\": \"1\",\n"
              "  \"b\": \"two\",\n"
              "  \"\xc3\xbc\": \"Gr\xc3\xbc\xc3\x9f" "e \\\"quoted\\\"\\n\"\n"
              "}\n");
    FilePreferenceStore reopened(file);
    // Keys sort by their bytes, so "\xc3\xbc" follows the ASCII letters.
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"a", "b", "\xc3\xbc"}));
    EXPECT_EQ(reopened.GetString("\xc3\xbc"), "Gr\xc3\xbc\xc3\x9f" "e \"quoted\"\n");
    EXPECT_FALSE(reopened.HasUnsavedChanges());
}

TEST_F(FilePreferenceStoreTest, ReadsWhatOtherProgramsWrite) {
    test::WriteFile(file, "\xef\xbb\xbf{\"save (encrypted)\":\"AB+/==\",\"x\":\"\\u00fc\\n\"}");
    LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetString("save (encrypted)"), "AB+/==");
    EXPECT_EQ(store.GetString("x"), "\xc3\xbc\n");
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(FilePreferenceStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    FilePreferenceStore store(file);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(file)) << "nothing to save yet";
    store.SetString("k", "v");
    ASSERT_TRUE(store.Flush());
    // Remove the file behind the store's back: only a real change may write it again.
    fs::remove(file);
    // Setting the value already held and deleting a key that is not there both leave the store
    // unchanged, so the flush below must not recreate the file.
    store.SetString("k", "v");
    store.DeleteKey("absent");
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(file));
    store.DeleteKey("k");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Flush());
    // Deleting the last key is a change as well and writes an empty object; the file is not
    // removed.
    EXPECT_EQ(test::ReadFile(file), "{}\n");
}

TEST_F(FilePreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheBackupUsed) {
    const std::string bad[] = {
        "",
        "{\"gold\": \"10",   // truncated
        "{\"gold\": 10}",    // not a string
        "[\"gold\"]",        // not an object
        "\x00\x01garbage",
        "{\"gold\": \"7\", \"gold\": \"8\"}", // a key twice: which one is the save?
    };
    for (const std::string& content : bad) {
        SCOPED_TRACE(test::Hex(content));
        fs::remove_all(aside);
        WriteGenerations("{\"gold\": \"5\"}", content);
        LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("gold"), "5");
        EXPECT_EQ(test::ReadFile(aside), content) << "the bad file is kept as it was";
        ASSERT_EQ(log.Count(Log::Level::Error), 1);
        const std::string& message = log.Entries().back().message;
        EXPECT_NE(message.find('\'' + file.string() + '\''), std::string::npos) << message;
        EXPECT_NE(message.find('\'' + aside.string() + '\''), std::string::npos) << message;
        EXPECT_NE(message.find("restored the previous generation from '" + backup.string() + "'"), std::string::npos)
            << message;
        // The recovered generation is the main file again straight away.
        EXPECT_EQ(test::ReadFile(file), "{\"gold\": \"5\"}");
        EXPECT_FALSE(store.HasUnsavedChanges());
        store.SetString("gold", "6");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(test::ReadFile(file), "{\n  \"gold\": \"6\"\n}\n");
        EXPECT_EQ(test::ReadFile(backup), "{\"gold\": \"5\"}");
        EXPECT_EQ(test::ReadFile(aside), content);
    }
}

// Only content that was read can be corrupt. A file that cannot be read may hold the player's
// good save: it stays where it is, the backup is not used in its place, and nothing is written
// over either of them for the rest of the run.
TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadIsKeptInPlaceAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(file); test::WriteFile(file / "inside", "kept"); }, "a folder"},
        // Opening a named pipe for reading would wait for a writer for ever.
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a named pipe"},
        {"a dangling chain of links", [&] { fs::create_symlink(file, file); }, "Too many levels of symbolic links"},
    };
    // Permission bits do not stop root.
    if (::geteuid() != 0)
        cases.push_back({"no permission to read",
                         [&] {
                             test::WriteFile(file, "{\"gold\": \"6\"}");
                             fs::permissions(file, fs::perms::none);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        test::WriteFile(backup, "{\"gold\": \"2\"}");
        c.make();
        LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_TRUE(store.Keys().empty()) << "the older generation is not taken in its place";
        EXPECT_NE(store.LoadProblem().find(c.reason), std::string::npos) << store.LoadProblem();
        ASSERT_EQ(log.Count(Log::Level::Error), 1);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "it is kept as it is and nothing will be saved over it"));
        EXPECT_FALSE(fs::exists(aside)) << "nothing is moved aside";
        EXPECT_NE(store.WriteProblem().find("could not be read at start (" + std::string(c.reason) + ")"),
                  std::string::npos)
            << store.WriteProblem();

        store.SetString("gold", "1");
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains(Log::Level::Error, "could not be read at start"));
        EXPECT_TRUE(store.HasUnsavedChanges()) << "the values stay in memory";
        EXPECT_EQ(test::ReadFile(backup), "{\"gold\": \"2\"}");
        if (fs::is_regular_file(fs::symlink_status(file))) {
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(test::ReadFile(file), "{\"gold\": \"6\"}");
        }
        if (fs::is_directory(fs::symlink_status(file))) {
            EXPECT_EQ(test::ReadFile(file / "inside"), "kept");
        }
        // Once it is gone (the player moved it), saving goes ahead.
        fs::remove_all(file);
        EXPECT_EQ(store.WriteProblem(), "");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(file).GetString("gold"), "1");
    }
}

// A linked prefs.json (a save kept in a synced folder, say) keeps its link: the target is read
// and replaced, the backup lies next to the target.
TEST_F(FilePreferenceStoreTest, ALinkedFileIsWrittenThroughToItsTarget) {
    fs::create_directory(folder / "synced");
    const fs::path target = folder / "synced" / "fernmoor.json";
    test::WriteFile(target, "{\"gold\": \"5\"}");
    fs::create_symlink("synced/fernmoor.json", file);
    {
        FilePreferenceStore store(file);
        EXPECT_EQ(store.GetString("gold"), "5");
        store.SetString("gold", "6");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(test::ReadFile(target), "{\n  \"gold\": \"6\"\n}\n");
    EXPECT_EQ(test::ReadFile(folder / "synced" / "fernmoor.json.bak"), "{\"gold\": \"5\"}");
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(FilePreferenceStore(file).GetString("gold"), "6");
}

// Reading for a command that only looks: whatever it finds, nothing on disk changes.
TEST_F(FilePreferenceStoreTest, ReadOnlyAccessNeverMovesOrWrites) {
    WriteGenerations("{\"gold\": \"5\"}", "{\"gold\": ");
    LogCapture log;
    FilePreferenceStore store(file, FilePreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_NE(store.LoadProblem().find("is not a valid preference document (not valid JSON: at line 1, column 10"),
              std::string::npos)
        << store.LoadProblem();
    store.SetString("gold", "1");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(test::ReadFile(file), "{\"gold\": ");
    EXPECT_EQ(test::ReadFile(backup), "{\"gold\": \"5\"}");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
    EXPECT_TRUE(FilePreferenceStore(folder / "absent.json", FilePreferenceStore::Access::ReadOnly).WasMissing());
}

TEST_F(FilePreferenceStoreTest, WithoutAUsableBackupItStartsEmptyAndKeepsBoth) {
    WriteGenerations("{broken backup", "{broken main");
    test::WriteFile(aside, "an earlier corrupt file");
    LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_TRUE(store.Keys().empty());
    const fs::path mainAside = folder / "prefs.json.corrupt-20261218-103005-1";
    const fs::path backupAside = folder / "prefs.json.bak.corrupt-20261218-103005";
    EXPECT_EQ(test::ReadFile(aside), "an earlier corrupt file");
    EXPECT_EQ(test::ReadFile(mainAside), "{broken main");
    EXPECT_EQ(test::ReadFile(backupAside), "{broken backup");
    ASSERT_EQ(log.Count(Log::Level::Error), 1);
    const std::string& message = log.Entries().back().message;
    for (const fs::path& named : {file, mainAside, backup, backupAside})
        EXPECT_NE(message.find('\'' + named.string() + '\''), std::string::npos) << named << " in " << message;
    EXPECT_NE(message.find("starting with empty preferences"), std::string::npos) << message;
}

TEST_F(FilePreferenceStoreTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // A 240-byte name leaves room for the temporary file's suffix but not for ".corrupt-...",
    // so moving the bad file aside fails the way an unmovable file would.
    const fs::path longFile = folder / std::string(240, 'p');
    test::WriteFile(longFile, "{not json");
    LogCapture log;
    FilePreferenceStore store(longFile);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "could not be moved aside"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "it will not be overwritten"));
    store.SetString("gold", "1");
    // The unreadable file still occupies the path, so Flush refuses. The new value stays in
    // memory, and the later flush can write it without another SetString.
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "would be overwritten; move or repair it"));
    EXPECT_EQ(test::ReadFile(longFile), "{not json");
    // Once the player has moved it away, saving works again.
    fs::rename(longFile, folder / "kept.json");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(FilePreferenceStore(longFile).GetString("gold"), "1");
}

TEST_F(FilePreferenceStoreTest, AnUnwritableFolderFailsTheFlushAndTheNextFlushRetries) {
    const fs::path data = folder / "data";
    fs::create_directory(data);
    FilePreferenceStore store(data / "prefs.json");
    store.SetString("gold", "1");
    ASSERT_TRUE(store.Flush());
    fs::remove_all(data); // e.g. the folder was on a drive that went away

    LogCapture log;
    store.SetString("gold", "2");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    ASSERT_EQ(log.Count(Log::Level::Error), 1) << "an unchanged failure is logged once";
    EXPECT_TRUE(log.Contains(Log::Level::Error, "could not save preferences to '" + (data / "prefs.json").string()));
    // A failed flush loses nothing: the new value stays readable and still counts as unsaved,
    // which is what lets the later flush write it.
    EXPECT_EQ(store.GetString("gold"), "2");
    EXPECT_TRUE(store.HasUnsavedChanges());

    fs::create_directory(data);
    EXPECT_TRUE(store.Flush());
    // The end of the failure is logged too, so the log shows that the preferences reached the disk
    // after all.
    EXPECT_TRUE(log.Contains(Log::Level::Info, "saved"));
    EXPECT_EQ(FilePreferenceStore(data / "prefs.json").GetString("gold"), "2");
}

// A full disk, for real: the child may write only a few bytes per file, so the write of the
// temporary file fails part-way.
TEST_F(FilePreferenceStoreTest, AFullDiskDuringFlushLeavesTheOldFileIntact) {
    {
        FilePreferenceStore store(file);
        store.SetString("gold", "1");
        ASSERT_TRUE(store.Flush());
    }
    const std::string oldContent = test::ReadFile(file);
    // The file size limit applies to the whole process, so it is set in a child. The codes 10 to
    // 14 tell which check failed, as assertions made there would not reach the parent.
    const int code = test::RunInChild([&] {
        // By default SIGXFSZ ends the process. With it ignored, a write beyond the limit returns
        // an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        FilePreferenceStore store(file);
        store.SetString("gold", "2");
        // 64 KiB is far above the 4096-byte limit, so this value cannot fit.
        store.SetString("big", std::string(64 * 1024, 'x'));
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. Keeping the hard limit lets the child raise it again for
        // the retry.
        const rlimit small{4096, limit.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        LogCapture log;
        if (store.Flush()) return 10;
        if (test::ReadFile(file) != oldContent) return 11;
        if (!log.Contains(Log::Level::Error, "could not save preferences")) return 12;
        if (store.GetString("gold") != "2") return 13;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (!store.Flush()) return 14;
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The child's store existed only in its own memory, so a fresh store has to read the result
    // from disk.
    FilePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("gold"), "2");
    EXPECT_EQ(reopened.GetString("big").size(), 64u * 1024);
}

} // namespace
} // namespace fern::engine
