#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/LocalizedString.h"
#include "services/localization/GameStrings.h"
#include "services/localization/LocalizedText.h"
#include "services/localization/StringTableCheck.h"
#include "services/localization/StringTables.h"
#include "support/RunProgram.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(StringTablesTest, PlaceholdersAreNumberedBracesAndDoubledBracesAreLiteral) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> used;
    };
    const Case cases[] = {
        {"Level {0}", true, {0}},
        {"{1} of {0}, again {1}", true, {0, 1}},
        {"{{not a placeholder}}", true, {}},
        {"plain", true, {}},
        {"Level {0", false, {}},
        {"Level {name}", false, {}},
        {"Level {}", false, {}},
        {"a } b", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        auto used = StringTables::Placeholders(c.text, &problem);
        EXPECT_EQ(used.has_value(), c.ok);
        if (used) { EXPECT_EQ(*used, c.used); }
        if (!c.ok) { EXPECT_FALSE(problem.empty()); }
    }
    EXPECT_EQ(Loc::FormatPattern("{1}-{0} {{x}} {2}", {"a", "b"}), "b-a {x} {2}");
}

TEST(StringTablesTest, CheckNamesTheTableAndTheKeyOfEveryProblem) {
    StringTables tables;
    tables.Set("en", "hud", "pause.resume", "Resume");
    tables.Set("en", "hud", "apple-tree.level", "Level {0}");
    tables.Set("en", "hud", "broken", "Level {0");
    tables.Set("de", "hud", "apple-tree.level", "Stufe {1}");
    tables.Set("de", "hud", "broken", "Stufe {0}");
    tables.Set("de", "hud", "pause.extra", "Extra");
    tables.Set("de", "menu", "title", "Menü");
    const std::vector<StringReference> refs = {{"config/Snappy.json", {"dinos", "snappy.title"}},
                                               {"config/Rock.json", {"hud", "pause.resume"}}};
    const std::vector<std::string> problems = CheckStringTables(tables, refs);
    const std::vector<std::string> expected = {
        "loc/de/hud.json: apple-tree.level: placeholders {1} differ from the English {0}",
        "loc/de/hud.json: pause.extra: unknown key (loc/en/hud.json has no such key)",
        "loc/de/menu.json: unknown table (there is no loc/en/menu.json)",
        "loc/de/hud.json: pause.resume: missing (loc/en/hud.json has it)",
        "loc/en/hud.json: broken: malformed placeholder at character 6 (write {0}, {1}, ... or {{ for a brace)",
        "config/Snappy.json: dinos/snappy.title: no such text in loc/en/dinos.json",
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line;
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

TEST(StringTablesTest, LoadingReportsAFileThatIsNotAnObjectOfTextsAndKeepsTheRest) {
    const fs::path root = fs::temp_directory_path() / ("fern-loc-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "en");
    std::ofstream(root / "en" / "hud.json") << R"({"pause.resume": "Resume", "count": 3})";
    std::ofstream(root / "en" / "broken.json") << "[1, 2";
    std::vector<StringTables::Problem> problems;
    StringTables tables = StringTables::Load(root, &problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].file.filename(), "broken.json");
    EXPECT_EQ(problems[1].key, "count");
    ASSERT_NE(tables.Find("en", "hud", "pause.resume"), nullptr);
    EXPECT_EQ(*tables.Find("en", "hud", "pause.resume"), "Resume");
    fs::remove_all(root);
}

TEST(StringTablesTest, SelectingALanguageSwitchesLookupsAndMarksOnlyTrulyMissingKeys) {
    StringTables tables;
    tables.Set("en", "hud", "pause.resume", "Resume");
    tables.Set("de", "hud", "pause.resume", "Weiter");
    const StringTables* previous = GameStrings::Tables();
    const std::string previousLanguage = GameStrings::Language();
    GameStrings::Use(&tables, "de");
    EXPECT_EQ(Loc::Text("hud", "pause.resume"), "Weiter");
    const auto generation = LocalizedStringLookup::Generation();
    EXPECT_TRUE(GameStrings::Select("en"));
    EXPECT_GT(LocalizedStringLookup::Generation(), generation);
    EXPECT_EQ(Loc::Text("hud", "pause.resume"), "Resume");
    EXPECT_FALSE(GameStrings::Select("fr"));
    EXPECT_EQ(GameStrings::Language(), "en");
    EXPECT_EQ(Loc::Text("hud", "no.such"), "no.such (Loca!)");
    EXPECT_EQ(LocalizedStringLookup::WithFallback({"hud", "no.such"}, "Snappy"), "Snappy (Loca!)");
    EXPECT_EQ(LocalizedStringLookup::WithFallback({}, "Snappy"), "Snappy (Loca!)");
    GameStrings::Use(previous, previousLanguage);
}

// The shipped tables: complete in every language, and every key a config, a template or the
// code names exists.
TEST(StringTablesContentTest, TheGamesTablesAreCompleteAndCoverEveryKeyInUse) {
    const fs::path assets = FERN_SOURCE_DIR "/assets";
    const std::vector<std::string> problems = CheckStringTables(assets);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    const StringTables tables = StringTables::Load(assets / "loc");
    EXPECT_EQ(tables.Languages(), (std::vector<std::string>{"en", "de"}));
    const std::vector<StringReference> code = FindCodeReferences(FERN_SOURCE_DIR "/src");
    EXPECT_GT(code.size(), 10u) << "the scan finds the code's keys";
    for (const StringReference& ref : code)
        EXPECT_NE(tables.Find("en", ref.key.table, ref.key.entry), nullptr)
            << ref.where << " uses " << ref.key.table << "/" << ref.key.entry;
}

// --check-assets on a copy of the assets with a missing key, an unknown key and a malformed
// placeholder: each is named with its table and key, and the check fails.
TEST(StringTablesContentTest, CheckAssetsNamesTheTableAndKeyOfEveryFault) {
    const fs::path copy = fs::path(::testing::TempDir()) / ("fern-loc-check-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(FERN_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
    auto rewrite = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(copy / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        std::ofstream(copy / file) << text;
    };
    rewrite("loc/de/hud.json", "\"pause.resume\"", "\"pause.resumee\"");
    rewrite("loc/en/result.json", "\"Gates destroyed: {0}\"", "\"Gates destroyed: {0\"");
    const auto run = testing::RunFernmoor("--check-assets", "FERNMOOR_ASSETS_DIR='" + copy.string() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    for (const char* line : {"loc/de/hud.json: pause.resume: missing (loc/en/hud.json has it)",
                             "loc/de/hud.json: pause.resumee: unknown key (loc/en/hud.json has no such key)",
                             "loc/en/result.json: gates-destroyed: malformed placeholder at character 17"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    fs::remove_all(copy);
}

// A played level with its result screen, in each language: no text the screens ask for is
// missing (a miss is logged as a warning, which the run prints), and an unknown language is a
// usage error that lists the languages.
TEST(StringTablesContentTest, APlayedLevelShowsNoMissingTextInAnyLanguage) {
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        const fs::path shot = fs::temp_directory_path() / ("fern-loc-" + std::to_string(::getpid()) + language + ".png");
        const auto run = testing::RunFernmoor(std::string("--headless --autoplay --level 1-2 --seed 1 --language ") + language +
                                              " --screenshot '" + shot.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("has no text for"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::exists(shot));
        fs::remove(shot);
    }
    // The whole flow (start screen, intro, loading screen, battle, result, map) in German.
    const fs::path folder = fs::temp_directory_path() / ("fern-loc-campaign-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const auto campaign = testing::RunFernmoor("--headless --autoplay --campaign 2 --seed 1 --language de --data-dir '" + folder.string() + "'");
    EXPECT_EQ(campaign.exitCode, 0) << campaign.output;
    EXPECT_EQ(campaign.output.find("has no text for"), std::string::npos) << campaign.output;
    fs::remove_all(folder);

    const auto unknown = testing::RunFernmoor("--headless --autoplay --level 1-2 --language fr");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("unknown language 'fr' (available: en, de)"), std::string::npos) << unknown.output;
}

} // namespace
} // namespace fern
