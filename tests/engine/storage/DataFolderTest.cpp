#include "engine/storage/DataFolder.h"

#include "engine/storage/StorageError.h"
#include "engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace fern::engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, ResolvesByTheDocumentedOrder) {
    // For the variables, nullopt means unset and "" means set but empty; the table expects both to
    // be passed over.
    struct Case {
        std::optional<fs::path> explicitFolder;
        std::optional<std::string> dataDir, xdg, home;
        fs::path expected;
    };
    // An empty explicit path counts as not given, and a relative XDG value is ignored, so
    // "relative/xdg" with HOME "/home/p" gives "/home/p/.local/share/fernmoor".
    const Case cases[] = {
        {fs::path("/given"), "/env", "/xdg", "/home/p", "/given"},
        {std::nullopt, "/env", "/xdg", "/home/p", "/env"},
        {fs::path(""), "/env", "/xdg", "/home/p", "/env"},
        {std::nullopt, "", "/xdg", "/home/p", "/xdg/fernmoor"},
        {std::nullopt, std::nullopt, "/xdg", "/home/p", "/xdg/fernmoor"},
        {std::nullopt, std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/fernmoor"},
        {std::nullopt, std::nullopt, "", "/home/p", "/home/p/.local/share/fernmoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // The overrides end with each iteration, so no row sees the values of the one before.
        test::ScopedEnv dataDir("FERNMOOR_DATA_DIR", c.dataDir);
        test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.explicitFolder), c.expected);
    }
    // Without HOME the password entry still names a home folder.
    test::ScopedEnv dataDir("FERNMOOR_DATA_DIR", std::nullopt);
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv home("HOME", std::nullopt);
    // Only the last component is compared, because the home folder depends on the account running
    // the tests.
    EXPECT_EQ(DataFolder::Resolve().filename(), "fernmoor");
}

// A user without a home folder has no place for the save: nothing is made there, and a reader
// must not take "nothing stored" for the answer.
TEST(DataFolder, AHomeFolderThatIsNotThereIsNoPlaceForTheData) {
    test::TempFolder temp;
    const fs::path home = temp / "gone";
    test::ScopedEnv dataDir("FERNMOOR_DATA_DIR", std::nullopt);
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv homeVariable("HOME", home.string());
    EXPECT_EQ(DataFolder::Resolve(), home / ".local" / "share" / "fernmoor") << "resolving alone touches nothing";
    for (auto call : {+[] { return DataFolder::ResolveExisting(); }, +[] { return DataFolder::Prepare(); }}) {
        try {
            call();
            ADD_FAILURE() << "accepted a missing home folder";
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find("the home folder '" + home.string() + "' does not exist"),
                      std::string::npos)
                << error.what();
        }
    }
    EXPECT_FALSE(fs::exists(home));
    EXPECT_EQ(DataFolder::ResolveExisting(temp / "given"), temp / "given") << "an explicit folder needs no home";
}

TEST(DataFolder, PrepareCreatesTheFolderOrSaysWhyNot) {
    test::TempFolder temp;
    const fs::path nested = temp / "a" / "b" / "fernmoor";
    EXPECT_EQ(DataFolder::Prepare(nested), nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(DataFolder::Prepare(nested), nested) << "an existing folder is fine";
    EXPECT_EQ(DataFolder::PreferencesPath(nested), nested / "prefs.json");

    test::WriteFile(temp / "file", "x");
    // One path is a plain file and the other lies beneath it, so neither can become a folder,
    // whatever the user's permissions.
    for (const fs::path& impossible : {temp / "file", temp / "file" / "sub"}) {
        try {
            DataFolder::Prepare(impossible);
            ADD_FAILURE() << impossible;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + impossible.string() + "'"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace fern::engine
