/*
 * Feeds JSON config assets to the asset database as in-memory text and checks how they link, read
 * and validate. A complete set of files comes from one function, and a loading helper turns the
 * database's problems into strings, so each test can demand either an empty list or an exact first
 * message. The parameterized test lays changed files over the complete set before loading. The
 * other two tests look at the loaded objects: values, shared references, one round trip to JSON,
 * and lists whose null slots are dropped.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldIO.h"
#include "save/HeroSaveData.h"

namespace fern {
namespace {

/// A small world that passes every check; each test breaks one file of it.
std::map<std::string, std::string> ValidWorld() {
    // Keys are paths and values are file contents. A reference such as "@Star Timer" resolves by
    // file name without folder and extension, here cfg/Star Timer.json, so renaming a key means
    // changing each reference to it as well. Several objects stand inline instead of behind a
    // reference, like the island's chest, and then carry their own type where the class can vary.
    // The null neander in Level 1 is deliberate: a spawn step may have only a delay, whereas a
    // null gate is reported as a problem.
    return {
        {"cfg/Root.json", R"({"type": "RootConfig", "game": "@Game", "world": "@World", "energy": "@Energy"})"},
        {"cfg/Energy.json", R"({"type": "EnergyConfig", "refreshTimeInMinutes": 30, "initialEnergy": 5, "maxEnergy": 5})"},
        {"cfg/Game.json", R"({"type": "GameConfig", "hero": "@Hero", "appleTree": "@Apple Tree",
                              "inventory": "@Inventory", "dropTable": "@Drops", "starTimer": "@Star Timer"})"},
        {"cfg/Star Timer.json", R"({"type": "StarTimerConfig", "itsCloseTime": 5, "easierOnReplayTimeBonus": 10})"},
        {"cfg/Apple Tree.json", R"({"type": "AppleTreeConfig", "levels": [{"upgradeCost": 10, "appleLimit": 20, "appleGrowTime": 0.5}]})"},
        {"cfg/Inventory.json", R"({"type": "IngameInventoryConfig", "dinos": ["@Snappy"], "shots": [],
                                   "spells": [{"count": 1, "spellConfig": "@Shield"}]})"},
        {"cfg/Shield.json", R"({"type": "ShieldSpellConfig", "duration": 4})"},
        {"cfg/Drops.json", R"({"type": "WeightedDropTableConfig", "dropChance": 0.5,
                               "drops": [{"weight": 1, "pickup": "@Apple"}]})"},
        {"cfg/Apple.json", R"({"type": "ApplePickupConfig", "template": "template:pickups/apple.json"})"},
        {"cfg/Hero.json", R"({"type": "HeroUnitConfig", "health": {"maxHealth": 300},
                              "heroRangedAttack": {"damage": 20, "isRanged": true},
                              "upgrade": {"stats": ["@Hero Magic"], "costs": "@Costs"}})"},
        {"cfg/Hero Magic.json", R"({"type": "StatConfig", "stat": "Magic", "levelBoni": [5, 5]})"},
        {"cfg/Costs.json", R"({"type": "LevelUpgradeCostsConfig", "levels": [{"cardCost": 2, "coinCost": 20,
                               "waitDuration": {"minutes": 5}}]})"},
        {"cfg/Snappy.json", R"({"type": "DinoUnitConfig", "template": "template:units/snappy.json", "appleCost": 4,
                                "attack": {"damage": 8, "aimAt": "Bottom", "hitSound": {"soundType": "Sfx", "sfx": "@Bite"}},
                                "upgrade": {"stats": ["@Snappy Attack"], "costs": "@Costs"}})"},
        {"cfg/Bite.json", R"({"type": "SfxConfig", "clip": "audio:sfx/bite.wav", "maxSources": 3})"},
        {"cfg/Snappy Attack.json", R"({"type": "StatConfig", "stat": "Attack", "isPercentage": true, "levelBoni": [10, 10]})"},
        {"cfg/Gate.json", R"({"type": "BuildingConfig", "faction": "Neander", "health": {"maxHealth": 500},
                              "movement": {"isStatic": true, "isObstacle": true}})"},
        {"cfg/Club.json", R"({"type": "NeanderUnitConfig", "faction": "Neander", "movement": {"runSpeed": 80, "lane": "Low"}})"},
        {"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "starTime2": 60, "starTime3": 30,
                                 "gates": [{"gate": "@Gate", "distance": 1500,
                                            "spawnList": [{"delay": 2, "neander": "@Club"}, {"delay": 3, "neander": null}]}]})"},
        {"cfg/Background.json", R"({"type": "BackgroundConfig", "template": "template:backgrounds/meadow.json",
                                    "shadowColor": {"r": 0, "g": 0, "b": 0, "a": 0.5}, "music": "audio:music/meadow.ogg"})"},
        {"cfg/Chest.json", R"({"type": "ChestConfig", "chestName": "Wooden Chest"})"},
        {"cfg/Coins.json", R"({"type": "CoinPackConfig", "amount": 25})"},
        {"cfg/Unlock Snappy.json", R"({"type": "DinoUnlockConfig", "dino": "@Snappy"})"},
        {"cfg/Island 1.json", R"({"type": "IslandConfig", "background": "@Background", "starsToUnlock": 0,
                                  "chest": {"type": "ChestUnlockConfig", "chestVisual": "@Chest",
                                            "contents": {"rewardPacks": [{"type": "DiamondPackConfig", "amount": 5}]}},
                                  "levels": [{"levelConfig": "@Level 1", "chest1": {"rewardPacks": ["@Coins"]},
                                              "unlockables": ["@Unlock Snappy"]}]})"},
        {"cfg/World.json", R"({"type": "WorldConfig", "islands": ["@Island 1"]})"},
    };
}

// Takes the database from the caller, so that a test can go on to query the assets after looking
// at the problems.
std::vector<std::string> Load(engine::AssetDatabase& db, const std::map<std::string, std::string>& files) {
    std::vector<engine::AssetDatabase::SourceFile> sources;
    // A std::map iterates in key order, so the database receives the files sorted by path, in the
    // same order on every run.
    for (const auto& [path, text] : files) sources.push_back({path, text});
    // All files go in with one call, because they refer to each other in both directions of that
    // order: Game.json names Hero.json, which comes later, and Apple Tree.json, which comes
    // earlier.
    db.LoadSources(sources);
    std::vector<std::string> problems;
    for (const auto& problem : db.Problems()) problems.push_back(problem.ToString());
    return problems;
}

// Walks from Root through world, island and level, so a link that loads without a problem but
// points to the wrong object still fails here.
TEST(ConfigAssetCheckTest, TheValidWorldLoadsAndLinks) {
    engine::AssetDatabase db;
    auto problems = Load(db, ValidWorld());
    // The message is evaluated only when the assertion fails, so problems[0] is not read from an
    // empty list. ASSERT also ends the test here, before the lines below dereference assets that
    // did not load.
    ASSERT_TRUE(problems.empty()) << problems[0];

    auto root = db.Require<RootConfig>("Root");
    ASSERT_TRUE(root->world && root->game);
    // LevelId counts from zero: (0, 0) is the first level of the first island, which ValidWorld
    // fills with "@Level 1".
    const auto& level = root->world->GetLevelById(LevelId(0, 0));
    // The level entry holds its config through a more general type. The cast gives null if another
    // kind of level was linked, which the next assertion catches before gates is read.
    auto simple = std::dynamic_pointer_cast<SimpleLevelConfig>(level.levelConfig);
    ASSERT_TRUE(simple);
    // Compares pointers, not contents: the spawn step must share the very object the database
    // hands out under "Club", not a copy of it.
    EXPECT_EQ(simple->gates[0].spawnList[0].neander, db.Get<NeanderUnitConfig>("Club"));
    // Island 1.json does not set gateCoinBonus, so 50 is the value a level has when its file
    // leaves the field out.
    EXPECT_EQ(level.gateCoinBonus, 50);
    auto snappy = db.Require<DinoUnitConfig>("Snappy");
    // The file says "template:units/snappy.json"; the prefix up to the colon names the kind of
    // resource and is not part of the path.
    EXPECT_EQ(snappy->template_.path, "units/snappy.json");
    // The text "Bottom" in the file reads as the enumerator Feet, so the file's spelling and the
    // C++ name differ and must be mapped on reading.
    EXPECT_EQ(snappy->attack.aimAt, Anchor::Feet);
    EXPECT_EQ(root->world->FindDinoConfigByName("Snappy"), snappy);
    HeroSaveData heroSave;
    // Hero.json gives a ranged damage of 20 and one stat, Hero Magic, with levelBoni 5 and 5.
    // Ranged level 3 is two steps above level 1, so both are added: 20 + 5 + 5 = 30.
    heroSave.rangedLevel = 3;
    EXPECT_EQ(root->game->hero->PatchInLevelUpgrades(heroSave)->heroRangedAttack.damage, 30);

    // Written back under the names the files use.
    engine::Json json = engine::Json::object();
    // The writer fills the json object it was given, so the results are read from json and not
    // from the writer.
    engine::FieldWriter writer(json);
    snappy->WriteFields(writer);
    // The member is called template_ because template is a C++ keyword. The trailing underscore
    // must stay out of the files, or the written key would no longer match the one that is read.
    EXPECT_EQ(json["template"], "template:units/snappy.json");
    EXPECT_FALSE(json.contains("template_"));
}

// One way to damage the valid world, together with the exact text of the first problem it must
// cause.
struct BrokenCase {
    // Serves as the printed parameter and, with other characters replaced, as the test name
    // suffix, so it has to stay unique among the cases.
    const char* what;
    // Whole files by path, not patches: a path that ValidWorld already has is replaced completely,
    // and a new path such as cfg/Island 2.json is added.
    std::map<std::string, std::string> changedFiles;
    // Has the form "file: field: message". The test cuts it at the second ": ", so both separators
    // must be there and the path must not contain one itself.
    std::string expectedProblem;
};

// GoogleTest finds this overload through the namespace of BrokenCase, so it must stay beside the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) { *out << brokenCase.what; }

class BrokenAssetTest : public ::testing::TestWithParam<BrokenCase> {};

/// The expected problem comes first; anything after it is a follow-on about the same field
/// (a reference that did not resolve is also a required field left empty).
TEST_P(BrokenAssetTest, NamesTheAssetAndTheField) {
    auto files = ValidWorld();
    // Assignment through operator[] covers both replacing a file and adding one; insert would
    // leave an existing file unchanged.
    for (const auto& [path, text] : GetParam().changedFiles) files[path] = text;
    engine::AssetDatabase db;
    auto problems = Load(db, files);
    // Must stop the test when nothing was reported, since the next line reads problems[0].
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], GetParam().expectedProblem);
    const std::string& expected = GetParam().expectedProblem;
    // The inner find locates the ": " after the file name and the outer one the next ": " behind
    // it. For "cfg/Level 1.json: gates[0].gate: required" they are at 16 and 31, which leaves
    // "cfg/Level 1.json: gates[0].gate".
    std::string fileAndField = expected.substr(0, expected.find(": ", expected.find(": ") + 2));
    // Starts at 1 because the first problem was already compared in full. The rest need only share
    // the prefix, so a second, unrelated problem fails the case.
    for (std::size_t i = 1; i < problems.size(); ++i)
        EXPECT_TRUE(problems[i].starts_with(fileAndField)) << problems[i];
}

// Each replacement file may leave out only optional fields, since a problem about another field
// would fail the case. Problems are expected where the fix belongs: a random pack is reported by
// the island that puts it in a star chest, and a repeated level by World.json, because each island
// is valid alone. An omitted delay counts as 0, like a written one. Nothing refers to
// cfg/Loose.json, yet its type is still checked.
INSTANTIATE_TEST_SUITE_P(
    ConfigAssetCheckTest, BrokenAssetTest,
    ::testing::Values(
        BrokenCase{"dangling reference",
                   {{"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "gates": [{"gate": "@Stone Gate"}]})"}},
                   "cfg/Level 1.json: gates[0].gate: reference to missing asset 'Stone Gate'"},
        BrokenCase{"missing reference",
                   {{"cfg/Game.json", R"({"type": "GameConfig", "appleTree": "@Apple Tree", "inventory": "@Inventory",
                                          "dropTable": "@Drops", "starTimer": "@Star Timer"})"}},
                   "cfg/Game.json: hero: required"},
        BrokenCase{"missing gate of a gate entry",
                   {{"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "gates": [{"gate": null}]})"}},
                   "cfg/Level 1.json: gates[0].gate: required"},
        BrokenCase{"magic stat on a unit without magic value",
                   {{"cfg/Snappy.json", R"({"type": "DinoUnitConfig", "upgrade": {"stats": ["@Snappy Attack", "@Hero Magic"]}})"}},
                   "cfg/Snappy.json: upgrade.stats[1]: stat 'Hero Magic' is of kind Magic, but this unit has no magic "
                   "value (only heroes and dino healers have one)"},
        BrokenCase{"magic item stat on a unit without magic value",
                   {{"cfg/Snappy.json", R"({"type": "DinoUnitConfig", "items": {"itemUpgradeStats": ["@Hero Magic"]}})"}},
                   "cfg/Snappy.json: items.itemUpgradeStats[0]: stat 'Hero Magic' is of kind Magic, but this unit has "
                   "no magic value (only heroes and dino healers have one)"},
        BrokenCase{"empty gate list",
                   {{"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "gates": []})"}},
                   "cfg/Level 1.json: gates: a level needs at least one gate"},
        BrokenCase{"star time 3 above star time 2",
                   {{"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "starTime2": 30, "starTime3": 45.5,
                                             "gates": [{"gate": "@Gate"}]})"}},
                   "cfg/Level 1.json: starTime3: must not be above starTime2 (45.5 > 30): 3 stars need the faster win"},
        BrokenCase{"level used twice in the world",
                   {{"cfg/Island 2.json", R"({"type": "IslandConfig", "background": "@Background", "chest": "@Chest 2",
                                              "levels": [{"levelConfig": "@Level 1"}]})"},
                    {"cfg/Chest 2.json", R"({"type": "ChestUnlockConfig", "chestVisual": "@Chest",
                                             "contents": {"rewardPacks": ["@Coins"]}})"},
                    {"cfg/World.json", R"({"type": "WorldConfig", "islands": ["@Island 1", "@Island 2"]})"}},
                   "cfg/World.json: islands[1].levels[0].levelConfig: level 'Level 1' is already used at "
                   "islands[0].levels[0]; a level may appear only once in the world"},
        BrokenCase{"random pack in a star chest",
                   {{"cfg/Coins.json", R"({"type": "DinoPackConfig", "chooseDinoRandomly": true, "rarity": "Rare"})"}},
                   "cfg/Island 1.json: levels[0].chest1.rewardPacks[0]: the pack chooses randomly; star chests are "
                   "applied as they are and need fixed packs"},
        BrokenCase{"reference to an asset of the wrong class",
                   {{"cfg/Chest.json", R"({"type": "CoinPackConfig"})"}},
                   "cfg/Island 1.json: chest.chestVisual: expected a ChestConfig, but 'Chest' is a CoinPackConfig"},
        BrokenCase{"inline chest without its visual",
                   {{"cfg/Island 1.json", R"({"type": "IslandConfig", "background": "@Background",
                                              "chest": {"type": "ChestUnlockConfig", "contents": {"rewardPacks": ["@Coins"]}}})"}},
                   "cfg/Island 1.json: chest.chestVisual: required"},
        BrokenCase{"spawn script that never waits",
                   {{"cfg/Level 1.json", R"({"type": "SimpleLevelConfig", "gates": [{"gate": "@Gate",
                                             "spawnList": [{"neander": "@Club"}, {"neander": "@Club", "delay": 0}]}]})"}},
                   "cfg/Level 1.json: gates[0].spawnList: every step has delay 0; at least one step must last"},
        BrokenCase{"abstract class as a type",
                   {{"cfg/Loose.json", R"({"type": "SpellConfig"})"}},
                   "cfg/Loose.json: type: unknown type 'SpellConfig'"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "dangling
        // reference" becomes "dangling_reference". Two descriptions that differ only in
        // punctuation would end up with the same name, which it rejects.
        std::string name = info.param.what;
        // Iterates by reference to change name in place. The cast inside is needed because isalnum
        // is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Null entries in reward packs and unlockables are removed on loading and are not reported, unlike
// a null in a required single field.
TEST(ConfigAssetCheckTest, EmptyListSlotsOfIslandsAreTidiedAway) {
    auto files = ValidWorld();
    // The nulls sit before, between and after real entries, so removal cannot depend on position.
    // The chest is a reference here, while ValidWorld has it inline; both forms must load.
    files["cfg/Island 1.json"] = R"({"type": "IslandConfig", "background": "@Background", "chest": "@Chest 2",
                                      "levels": [{"levelConfig": "@Level 1", "chest1": {"rewardPacks": [null, "@Coins", null]},
                                                  "unlockables": [null, "@Unlock Snappy"]}]})";
    files["cfg/Chest 2.json"] = R"({"type": "ChestUnlockConfig", "chestVisual": "@Chest", "contents": {"rewardPacks": ["@Coins"]}})";
    engine::AssetDatabase db;
    auto problems = Load(db, files);
    ASSERT_TRUE(problems.empty()) << problems[0];
    // This is a reference into the asset without a Ref of its own, so db has to stay alive while
    // level is used.
    const auto& level = db.Require<IslandConfig>("Island 1")->levels[0];
    // Three slots shrink to the one holding Coins, and two unlockables to the one holding Unlock
    // Snappy.
    EXPECT_EQ(level.chest1.rewardPacks.size(), 1u);
    EXPECT_EQ(level.unlockables.size(), 1u);
}

} // namespace
} // namespace fern
