#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/StorageTestSupport.h"
#include "save/Crypto.h"
#include "save/PlayerSaveData.h"
#include "save/SaveCommands.h"

namespace fern {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Tests write under this key directly, so it has to equal what
// PlayerSaveData::StorageKey_Encrypted returns; otherwise the commands would not find the prepared
// save.
constexpr const char* kEncryptedKey = "Player Save Data (encrypted)";

// A missing folder gives an empty list, since directory_iterator would throw on it. The iteration
// order is unspecified, so callers check that there is exactly one match before using the first.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

/// A tiny asset root (just what a new game needs) and a data folder, both thrown away afterwards.
class SaveCommandsTest : public ::testing::Test {
protected:
    SaveCommandsTest() {
        fs::create_directories(assets / "config");
        // Only what a new game takes from the content; the rest of the root is missing on purpose.
        test::WriteFile(assets / "config" / "Root.json", R"({"type": "RootConfig", "energy": "@Energy"})");
        test::WriteFile(assets / "config" / "Energy.json", R"({"type": "EnergyConfig", "initialEnergy": 6})");
    }

    // Empties both streams first, so that checks after a second run in the same test see that
    // run's output alone. The data folder option goes last, behind the arguments under test.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.push_back("--data-dir");
        args.push_back(data.string());
        return RunSaveCommand(args, out, err);
    }

    std::string StoredText() { return engine::FilePreferenceStore(data / "prefs.json").GetString(kEncryptedKey); }

    // Puts a document in place as the current save, enciphered as the commands expect it. It
    // returns void because ASSERT_TRUE can only be used in such a function.
    void StoreDocument(const std::string& document) {
        fs::create_directories(data);
        engine::FilePreferenceStore store(data / "prefs.json");
        store.SetString(kEncryptedKey, Crypto::Encrypt(document));
        ASSERT_TRUE(store.Flush());
    }

    static std::string DocumentWithCoins(int coins) {
        PlayerSaveData record;
        record.currency.coins = coins;
        return record.ToJson(true);
    }

    /// A save document whose top level has `count` members in all (reading such an object
    /// takes time growing with the square of its members).
    static std::string ManyMembers(int count) {
        std::string text = R"({"currency": {"coins": 1}, "worldMap": {})";
        for (int i = 2; i < count; ++i) text += ", \"m" + std::to_string(i) + "\": 0";
        return text + "}";
    }

    // Counts newline characters, so 1 means a single line that is properly ended.
    static int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    // Declaration order matters: assets and data are built from folder, and assetsDir from assets.
    // The constructor body runs after all of them, so it can already write below assets.
    test::TempFolder folder;
    fs::path assets = folder / "assets";
    fs::path data = folder / "data";
    test::ScopedEnv assetsDir{"FERNMOOR_ASSETS_DIR", assets.string()};
    test::ScopedEnv key{"FERNMOOR_SAVE_CIPHER_KEY", std::nullopt};
    test::ScopedEnv iv{"FERNMOOR_SAVE_CIPHER_IV", std::nullopt};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SaveCommandsTest, ExportOnAFreshDataFolderPrintsANewGameAndCreatesNothing) {
    ASSERT_EQ(Run({"export"}), 0) << err.str();
    const Json document = Json::parse(out.str());
    EXPECT_EQ(document["currency"]["energy"], 6);
    EXPECT_EQ(document["settings"]["language"], "default");
    EXPECT_EQ(document["rewardTrack"]["seasonIndex"], -1);
    EXPECT_EQ(document.begin().key(), "plainText");
    EXPECT_NE(err.str().find("no save is stored in '" + (data / "prefs.json").string() +
                             "' yet; printed the document a new game starts from"),
              std::string::npos)
        << err.str();
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(SaveCommandsTest, ExportPrintsTheStoredDocumentDeciphered) {
    StoreDocument(DocumentWithCoins(321));
    ASSERT_EQ(Run({"export"}), 0) << err.str();
    EXPECT_EQ(out.str(), DocumentWithCoins(321) + "\n");
}

TEST_F(SaveCommandsTest, ExportOfAnUnreadableSaveFailsClearly) {
    fs::create_directories(data);
    {
        // The inner scope closes this store before the command opens the same file.
        engine::FilePreferenceStore store(data / "prefs.json");
        // Stored without Crypto::Encrypt, so the key exists but its text cannot be deciphered.
        store.SetString(kEncryptedKey, "scrambled");
        store.Flush();
    }
    EXPECT_EQ(Run({"export"}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot be deciphered"), std::string::npos) << err.str();
    EXPECT_EQ(LineCount(err.str()), 1);
}

/// Every entry under a folder with its kind and, for regular files, content: what a command
/// left on disk.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(root, error))) return entries;
    if (!fs::is_directory(fs::symlink_status(root))) return {{".", "file " + test::ReadFile(root)}};
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto status = it->symlink_status();
        const std::string name = fs::relative(it->path(), root).string();
        if (fs::is_regular_file(status))
            entries[name] = "file " + test::ReadFile(it->path());
        else if (fs::is_directory(status))
            entries[name] = "folder";
        else
            entries[name] = "other";
    }
    return entries;
}

// A player backing up with export must never get a new game in place of a save that is there
// but cannot be read, and export must leave everything as it found it.
TEST_F(SaveCommandsTest, ExportOfABadDataFolderOrFileFailsAndChangesNothing) {
    const std::string good = Crypto::Encrypt(DocumentWithCoins(6));
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* message;
        fs::path dataDir; // empty: the fixture's folder
    };
    const fs::path prefs = data / "prefs.json";
    auto prefsWith = [&](std::string content) {
        return [&, content] {
            fs::create_directories(data);
            test::WriteFile(data / "prefs.json.bak", "{\"" + std::string(kEncryptedKey) + "\": \"" + good + "\"}");
            test::WriteFile(prefs, content);
        };
    };
    std::vector<Case> cases = {
        {"empty", prefsWith(""), "is not a valid preference document (the file is empty)", {}},
        {"truncated", prefsWith("{\"" + std::string(kEncryptedKey) + "\": \"" + good.substr(0, 20)),
         "(not valid JSON: at line 1, column 55", {}},
        {"not an object", prefsWith("[\"" + good + "\"]"), "(not a JSON object)", {}},
        {"NUL bytes", prefsWith(std::string("{\0\0}", 4)), "(not valid JSON: at line 1, column 2", {}},
        {"a key twice", prefsWith("{\"a\": \"1\", \"a\": \"2\"}"), "(the key 'a' is given twice)", {}},
        {"an old plain member that is not JSON", prefsWith("{\"Player Save Data\": \"coins: 6\"}"),
         "the stored save (plain form) cannot be read: the save data is not valid JSON: at line 1, column 1", {}},
        {"a folder",
         [&] {
             fs::create_directories(prefs);
             test::WriteFile(prefs / "x", "kept");
         },
         "cannot be read (a folder)", {}},
        {"a named pipe",
         [&] {
             fs::create_directories(data);
             ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
         },
         "cannot be read (a named pipe)", {}},
        {"the data folder is a regular file",
         [&] {
             fs::create_directories(folder.Path());
             test::WriteFile(data, "not a folder");
         },
         "cannot be read (Not a directory)", {}},
        {"too long a path", [] {}, "cannot be read (File name too long)", folder / std::string(300, 'd') / "x"},
    };
    if (::geteuid() != 0)
        cases.push_back({"no permission to read",
                         [&] {
                             prefsWith("{\"" + std::string(kEncryptedKey) + "\": \"" + good + "\"}")();
                             fs::permissions(prefs, fs::perms::none);
                         },
                         "cannot be read (Permission denied)", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        c.make();
        const fs::path dataDir = c.dataDir.empty() ? data : c.dataDir;
        const auto before = Snapshot(data);
        // Twice: the first must not have changed what the second finds.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::ostringstream runOut, runErr;
            EXPECT_EQ(RunSaveCommand({"export", "--data-dir", dataDir.string()}, runOut, runErr), 1);
            EXPECT_EQ(runOut.str(), "") << "no document at all, least of all a new game's";
            EXPECT_NE(runErr.str().find(c.message), std::string::npos) << runErr.str();
            EXPECT_EQ(LineCount(runErr.str()), 1) << runErr.str();
            EXPECT_EQ(Snapshot(data), before);
        }
        if (fs::exists(prefs) && !fs::is_directory(prefs)) fs::permissions(prefs, fs::perms::owner_all);
    }

    // No home folder: the data folder by the rules lies nowhere.
    test::ScopedEnv dataDir("FERNMOOR_DATA_DIR", std::nullopt);
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv home("HOME", (folder / "no-home").string());
    std::ostringstream runOut, runErr;
    EXPECT_EQ(RunSaveCommand({"export"}, runOut, runErr), 1);
    EXPECT_EQ(runOut.str(), "");
    EXPECT_NE(runErr.str().find("the home folder '" + (folder / "no-home").string() + "' does not exist"),
              std::string::npos)
        << runErr.str();
    EXPECT_FALSE(fs::exists(folder / "no-home"));
}

TEST_F(SaveCommandsTest, MalformedCommandLinesExitWithTwo) {
    // These go straight to RunSaveCommand because Run would append its own option: the empty line
    // would no longer be empty, and the trailing --data-dir would no longer lack a value. A bare
    // reset belongs here too, as it needs --yes.
    const std::vector<std::vector<std::string>> lines = {
        {}, {"backup"}, {"reset"}, {"import"}, {"export", "extra"}, {"export", "--force"}, {"import", "a", "b"},
        {"export", "--data-dir"},
    };
    for (const auto& line : lines) {
        std::ostringstream lineOut, lineErr;
        EXPECT_EQ(RunSaveCommand(line, lineOut, lineErr), 2) << ::testing::PrintToString(line);
        EXPECT_NE(lineErr.str().find("usage:"), std::string::npos);
    }
}

TEST_F(SaveCommandsTest, ImportKeepsTheCurrentSaveAndStoresTheFileEnciphered) {
    StoreDocument(DocumentWithCoins(1));
    const std::string previous = StoredText();
    const fs::path file = folder / "backup.json";
    test::WriteFile(file, DocumentWithCoins(900));

    ASSERT_EQ(Run({"import", file.string()}), 0) << err.str();
    EXPECT_EQ(Crypto::Decrypt(StoredText()), DocumentWithCoins(900));
    const auto kept = FilesStartingWith(data, "Player Save Data.backup-");
    ASSERT_EQ(kept.size(), 1u);
    // The backup holds the enciphered text exactly as it was stored, not the readable document.
    EXPECT_EQ(test::ReadFile(kept[0]), previous);
    EXPECT_EQ(LineCount(out.str()), 1);
    EXPECT_NE(out.str().find(kept[0].string()), std::string::npos) << out.str();

    // The imported save is what the game loads next.
    auto store = std::make_shared<engine::FilePreferenceStore>(data / "prefs.json");
    PlayerSaveData record;
    record.UsePreferenceStore(store);
    record.Load();
    EXPECT_EQ(record.currency.coins, 900);
}

TEST_F(SaveCommandsTest, ImportTakesAnEncipheredFileAndAnOlderDocument) {
    const fs::path file = folder / "old.txt";
    // Covers two things at once: the file is enciphered, where the previous test imported plain
    // JSON, and the document lacks most members and uses the former timer name.
    test::WriteFile(file, Crypto::Encrypt(R"({"currency": {"coins": 5}, "worldMap": {}, "timer": {"lastEnergyRefresh": ""}})"));
    ASSERT_EQ(Run({"import", file.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("there was no previous save"), std::string::npos) << out.str();
    EXPECT_EQ(Json::parse(Crypto::Decrypt(StoredText()))["currency"]["coins"], 5);
}

TEST_F(SaveCommandsTest, ImportRefusesWhatIsNotASaveDocumentAndChangesNothing) {
    StoreDocument(DocumentWithCoins(1));
    const std::string before = StoredText();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hello, world", "neither JSON nor an enciphered save"},
        {"[1, 2, 3]", "not a JSON object"},
        {R"({"name": "some other program's settings"})", "member 'currency' is missing"},
        {R"({"currency": {"coins": "many"}, "worldMap": {}})", "member 'currency.coins'"},
        {ManyMembers(10001), "an object of more than 10000 members"},
    };
    for (const auto& [content, reason] : cases) {
        SCOPED_TRACE(content);
        const fs::path file = folder / "candidate.json";
        test::WriteFile(file, content);
        EXPECT_EQ(Run({"import", file.string()}), 1);
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
        EXPECT_EQ(LineCount(err.str()), 1);
        EXPECT_EQ(StoredText(), before);
    }
    EXPECT_EQ(Run({"import", (folder / "missing.json").string()}), 1);
    EXPECT_TRUE(FilesStartingWith(data, "Player Save Data.backup-").empty());
}

TEST_F(SaveCommandsTest, ResetKeepsTheCurrentSaveAndStoresANewGame) {
    StoreDocument(DocumentWithCoins(777));
    const std::string previous = StoredText();
    ASSERT_EQ(Run({"reset", "--yes"}), 0) << err.str();
    const Json document = Json::parse(Crypto::Decrypt(StoredText()));
    EXPECT_EQ(document["currency"]["coins"], 0);
    // Coins drop from 777 to 0, while energy is the 6 from Energy.json, so reset has to read the
    // content.
    EXPECT_EQ(document["currency"]["energy"], 6);
    const auto kept = FilesStartingWith(data, "Player Save Data.backup-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(test::ReadFile(kept[0]), previous);
    EXPECT_EQ(LineCount(out.str()), 1);
}

TEST_F(SaveCommandsTest, ResetWithoutUsableContentFailsAndKeepsTheSave) {
    StoreDocument(DocumentWithCoins(777));
    const std::string before = StoredText();
    // First failure: the energy config is there, but its value is text instead of a number.
    test::WriteFile(assets / "config" / "Energy.json", R"({"type": "EnergyConfig", "initialEnergy": "six"})");
    EXPECT_EQ(Run({"reset", "--yes"}), 1);
    EXPECT_NE(err.str().find("Energy.json: initialEnergy"), std::string::npos) << err.str();
    fs::remove(assets / "config" / "Energy.json"); // the root now names a missing asset
    EXPECT_EQ(Run({"reset", "--yes"}), 1);
    EXPECT_NE(err.str().find("no root config with an energy config"), std::string::npos) << err.str();
    EXPECT_EQ(StoredText(), before);
}

} // namespace
} // namespace fern
