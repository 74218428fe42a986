/*
 * Files are replaced inside temporary folders, and the tests check that the target path holds one
 * complete version at every point where a write can stop. A successful write leaves the previous
 * version beside it as a backup. Failures are provoked by a blocked temporary name, a missing
 * folder and a child process that exits at a chosen stage. The last test covers moving a bad file
 * aside under a free name.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sys/stat.h>

namespace fern::engine {
namespace {

namespace fs = std::filesystem;

// Sorted because directory iteration has no specified order, and callers compare the whole list.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, KeepsThePreviousGenerationAsBackup) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.json";
    AtomicFile::Write(file, "one");
    EXPECT_EQ(test::ReadFile(file), "one");
    // The first write has no earlier version to keep.
    EXPECT_FALSE(fs::exists(AtomicFile::BackupPath(file)));
    AtomicFile::Write(file, "two");
    AtomicFile::Write(file, "three");
    EXPECT_EQ(test::ReadFile(file), "three");
    EXPECT_EQ(test::ReadFile(folder / "prefs.json.bak"), "two");
    // Only one older generation survives: "one" is gone after the third write. The exact list also
    // shows that no temporary file was left behind.
    EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST(AtomicFile, KeepsTheFilesPermissions) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.json";
    AtomicFile::Write(file, "one");
    // A file replaced by rename takes on the mode of the new file, so Write has to carry the old
    // mode over for this to hold.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    AtomicFile::Write(file, "two");
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.json";
    AtomicFile::Write(file, "old");
    // The temporary name is the file name, ".tmp-" and the process id. A directory of that name
    // cannot be opened as a file for writing.
    fs::create_directory(folder / ("prefs.json.tmp-" + std::to_string(::getpid()))); // blocks the temporary
    EXPECT_THROW(AtomicFile::Write(file, "new"), StorageError);
    EXPECT_EQ(test::ReadFile(file), "old");
    try {
        AtomicFile::Write(folder / "missing" / "prefs.json", "new");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const StorageError& e) {
        // Caught by hand instead of with EXPECT_THROW because the message must name the folder.
        EXPECT_NE(std::string(e.what()).find((folder / "missing").string()), std::string::npos) << e.what();
    }
}

// A process killed after the new content is durable in the temporary file, or after the backup
// was taken, but before the rename: the file must still be the complete old one.
TEST(AtomicFile, ACrashBeforeTheRenameLeavesTheOldCompleteFile) {
    for (AtomicFile::Stage stage : {AtomicFile::Stage::TemporarySynced, AtomicFile::Stage::BackupKept}) {
        SCOPED_TRACE(static_cast<int>(stage));
        test::TempFolder folder;
        const fs::path file = folder / "prefs.json";
        {
            // The inner scope closes this store before its file is read back and the child opens
            // its own.
            FilePreferenceStore store(file);
            store.SetString("gold", "100");
            store.SetString("name", std::string(100000, 'x')); // big enough that a torn write would show
            ASSERT_TRUE(store.Flush());
        }
        const std::string oldContent = test::ReadFile(file);

        const int code = test::RunInChild([&] {
            FilePreferenceStore store(file);
            store.SetString("gold", "999");
            store.SetString("name", std::string(200000, 'y'));
            // Installed in the child only, so the parent's later writes are not affected. It is
            // set just before Flush, which is the write that has to be interrupted.
            AtomicFile::SetStageHookForTesting([stage](AtomicFile::Stage reached) {
                // _exit skips destructors and exit handlers, so nothing gets to tidy up, much as
                // when a process is killed.
                if (reached == stage) ::_exit(42);
            });
            store.Flush();
            return 1; // the hook did not fire
        });
        // 42 comes only from the hook. A flush that ran to its end would give 1.
        ASSERT_EQ(code, 42);

        EXPECT_EQ(test::ReadFile(file), oldContent);
        EXPECT_EQ(nlohmann::json::parse(test::ReadFile(file))["gold"], "100");
        // Without a leftover temporary file the old content would prove little, since the child
        // might have stopped before writing anything.
        bool sawTemporary = false;
        for (const std::string& name : FileNames(folder.Path()))
            sawTemporary = sawTemporary || name.find(".tmp-") != std::string::npos;
        EXPECT_TRUE(sawTemporary) << "the child should have died mid-write";

        LogCapture log;
        FilePreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetString("gold"), "100");
        EXPECT_EQ(log.Count(Log::Level::Error), 0);
        // The dead writer's temporary files are cleaned up when the store opens.
        for (const std::string& name : FileNames(folder.Path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST(AtomicFile, MoveAsideNeverReplacesAnExistingFile) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.json";
    test::WriteFile(folder / "prefs.json.corrupt-x", "older");
    test::WriteFile(folder / "prefs.json.corrupt-x-1", "old");
    test::WriteFile(file, "bad");
    // The plain suffix and "-1" are both taken, so the counter moves on to "-2".
    EXPECT_EQ(AtomicFile::MoveAside(file, ".corrupt-x"), folder / "prefs.json.corrupt-x-2");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(test::ReadFile(folder / "prefs.json.corrupt-x"), "older");
    EXPECT_EQ(test::ReadFile(folder / "prefs.json.corrupt-x-1"), "old");
    EXPECT_EQ(test::ReadFile(folder / "prefs.json.corrupt-x-2"), "bad");
    // The file was moved away above, so there is nothing left to move, and that is an error.
    EXPECT_THROW(AtomicFile::MoveAside(file, ".corrupt-x"), StorageError);
}

} // namespace
} // namespace fern::engine
