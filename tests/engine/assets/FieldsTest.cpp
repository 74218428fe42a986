#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldIO.h"
#include "engine/assets/Fields.h"

namespace fern::engine {
namespace {

// The order matters: Medium is the first value, and the writing test expects it as 0. Reading is
// tested with the name "Low" instead.
FERN_ENUM(TestLane, Medium, High, Low)

struct TestPoint {
    int x = 0;
    int y = 0;
    FERN_FIELDS(TestPoint, x, y)
};

struct TestRecord {
    // The tests compare these defaults literally, so changing one means changing the expected JSON
    // text as well.
    std::string title = "none";
    bool isOn = true;
    float ratio = 0.1f;
    TestLane lane = TestLane::Medium;
    std::vector<TestPoint> points;
    std::optional<int> limit;
    SpriteRef icon;
    FERN_FIELDS(TestRecord, title, isOn, ratio, lane, points, limit, icon)
};

class TestBaseAsset : public Asset {
public:
    int health = 10;
    FERN_ABSTRACT_ASSET(TestBaseAsset, Asset, health)
};

class TestUnitAsset : public TestBaseAsset {
public:
    float speed = 1.5f;
    TestRecord record;
    Ref<TestBaseAsset> friendUnit;
    std::vector<Ref<TestBaseAsset>> summons;
    FERN_ASSET(TestUnitAsset, TestBaseAsset, speed, record, friendUnit, summons)

    void Validate(AssetValidation& validation) const override {
        // Names only the field. The database puts the file in front and, for an inline asset, the
        // path that leads to it.
        if (health < 0) validation.Error("health", "must not be negative");
    }
};

class TestOtherAsset : public Asset {
public:
    int value = 0;
    FERN_ASSET(TestOtherAsset, Asset, value)
};

FERN_ABSTRACT_ASSET_IMPL(TestBaseAsset)
FERN_ASSET_IMPL(TestUnitAsset)
FERN_ASSET_IMPL(TestOtherAsset)

TEST(FieldsTest, WritesMembersInDeclarationOrderBaseFirst) {
    TestUnitAsset unit;
    unit.record.points = {{1, 2}};
    // The cast to Asset makes the writer work from a base pointer, and the output still starts
    // with "type" and holds the derived members.
    Json json = ToJsonValue(std::static_pointer_cast<Asset>(std::make_shared<TestUnitAsset>(unit)));
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "health", "speed", "record", "friendUnit", "summons"}));
    std::vector<std::string> recordKeys;
    for (auto it = json["record"].begin(); it != json["record"].end(); ++it) recordKeys.push_back(it.key());
    EXPECT_EQ(recordKeys, (std::vector<std::string>{"title", "isOn", "ratio", "lane", "points", "limit", "icon"}));
    // The float 0.1f has to come out as the short 0.1, an empty optional as null and an unset
    // sprite as an empty string.
    EXPECT_EQ(json["record"].dump(), R"({"title":"none","isOn":true,"ratio":0.1,"lane":0,"points":[{"x":1,"y":2}],"limit":null,"icon":""})");
}

TEST(FieldsTest, ReadingOverwritesOnlyPresentMembersAndKeepsWrongKinds) {
    TestRecord record;
    record.title = "kept";
    // This old point shows below whether reading replaces a list or merges into it.
    record.points = {{5, 5}};
    std::vector<std::string> problems;
    ReadContext context;
    context.onProblem = [&](const std::string& path, const std::string& reason) { problems.push_back(path + ": " + reason); };
    ASSERT_TRUE(ReadJsonText(R"({"isOn": false, "ratio": "fast", "lane": "Low", "limit": 3, "unknown": 1,
                                 "points": [{"x": 7}], "icon": "sprite:units/snappy.svg"})",
                             record, context));
    EXPECT_EQ(record.title, "kept");
    EXPECT_FALSE(record.isOn);
    EXPECT_FLOAT_EQ(record.ratio, 0.1f);
    EXPECT_EQ(record.lane, TestLane::Low);
    EXPECT_EQ(record.limit, 3);
    ASSERT_EQ(record.points.size(), 1u);
    EXPECT_EQ(record.points[0].x, 7);
    // A merge would have left y at 5. The list is rebuilt from fresh elements, so y has its
    // default 0.
    EXPECT_EQ(record.points[0].y, 0);
    EXPECT_EQ(record.icon.path, "units/snappy.svg");
    // The unknown key is not reported here, and a wrong kind leaves the old ratio of 0.1 in place.
    EXPECT_EQ(problems, (std::vector<std::string>{"ratio: expected a number"}));
}

TEST(FieldsTest, RejectsTextThatIsNotAnObject) {
    TestRecord record;
    ReadContext context;
    int problems = 0;
    context.onProblem = [&](const std::string&, const std::string&) { ++problems; };
    // The first text breaks off and cannot be parsed; the second is valid JSON but an array. Both
    // leave the record untouched.
    EXPECT_FALSE(ReadJsonText("{\"title\": ", record, context));
    EXPECT_FALSE(ReadJsonText("[1]", record, context));
    EXPECT_EQ(problems, 2);
    EXPECT_EQ(record.title, "none");
}

TEST(FieldsTest, DeepCopyClonesEmbeddedAssetsAndSharesNamedOnes) {
    AssetDatabase db;
    ASSERT_TRUE(db.LoadSources({
        {"cfg/Buddy.json", R"({"type": "TestUnitAsset", "health": 3})"},
        {"cfg/Main.json", R"({"type": "TestUnitAsset", "friendUnit": "@Buddy",
                              "summons": [{"type": "TestUnitAsset", "health": 7}, "@Buddy"]})"},
    })) << db.Problems()[0].ToString();
    auto main = db.Require<TestUnitAsset>("Main");
    auto copy = DeepCopy(main);
    ASSERT_NE(copy, main);
    // The name comes from the file name without folder and extension, and the copy keeps it.
    EXPECT_EQ(copy->name, "Main");
    EXPECT_EQ(copy->friendUnit, main->friendUnit);
    ASSERT_EQ(copy->summons.size(), 2u);
    // The summon written inline belongs to its owner, so the copy gets its own object with the
    // same health of 7.
    EXPECT_NE(copy->summons[0], main->summons[0]);
    EXPECT_EQ(copy->summons[0]->health, 7);
    // "@Buddy" names an asset of the database, so the copy points to that same object.
    EXPECT_EQ(copy->summons[1], db.Get<TestBaseAsset>("Buddy"));
    copy->record.points.push_back({1, 1});
    EXPECT_TRUE(main->record.points.empty());
}

// Numbers the field cannot hold are the field's problem; a number no double can hold is a
// parse error with its position. Casting either would be undefined behaviour.
TEST(AssetDatabaseTest, NumbersOutOfRangeAreProblemsNamingFileAndPlace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"type": "TestUnitAsset", "health": 1e20})", "assets/config/A.json: health: integer out of range"},
        {R"({"type": "TestUnitAsset", "health": -1e19})", "assets/config/A.json: health: integer out of range"},
        {R"({"type": "TestUnitAsset", "health": 18446744073709551615})", "assets/config/A.json: health: integer out of range"},
        {R"({"type": "TestUnitAsset", "health": 2147483648})", "assets/config/A.json: health: integer out of range"},
        {R"({"type": "TestUnitAsset", "health": 2.5})", "assets/config/A.json: health: expected an integer"},
        {R"({"type": "TestUnitAsset", "speed": 1e300})", "assets/config/A.json: speed: number out of range"},
        {"{\"type\": \"TestUnitAsset\",\n \"speed\": 1e400}",
         "assets/config/A.json: invalid JSON: at line 2, column 15: number overflow parsing '1e400'"},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        AssetDatabase db;
        EXPECT_FALSE(db.LoadSources({{"assets/config/A.json", text}}));
        ASSERT_EQ(db.Problems().size(), 1u);
        EXPECT_EQ(db.Problems()[0].ToString(), problem);
    }
    AssetDatabase db;
    EXPECT_TRUE(db.LoadSources({{"assets/config/A.json", R"({"type": "TestUnitAsset", "health": 2147483647, "speed": 3e38})"}}));
}

TEST(AssetDatabaseTest, ReportsEveryProblemWithFileAndField) {
    AssetDatabase db;
    EXPECT_FALSE(db.LoadSources({
        {"assets/config/Broken.json", "{\"type\": \"TestUnitAsset\", "},
        {"assets/config/Unknown.json", R"({"type": "NoSuchClass"})"},
        {"assets/config/Wrong.json", R"({"type": "TestUnitAsset", "speed": "fast", "health": -1, "colour": 1})"},
        {"assets/config/Dangling.json", R"({"type": "TestUnitAsset", "friendUnit": "@Nobody"})"},
        {"assets/config/Mistyped.json", R"({"type": "TestUnitAsset", "summons": ["@Other"]})"},
        {"assets/config/Other.json", R"({"type": "TestOtherAsset"})"},
    }));
    std::vector<std::string> messages;
    for (const auto& p : db.Problems()) messages.push_back(p.ToString());
    // Six files give seven problems: Wrong.json has three, Other.json none. Reading problems come
    // first, then references, then validation, which is why the health of Wrong.json is last.
    ASSERT_EQ(messages.size(), 7u);
    EXPECT_TRUE(messages[0].starts_with("assets/config/Broken.json: invalid JSON")) << messages[0];
    EXPECT_EQ(messages[1], "assets/config/Unknown.json: type: unknown type 'NoSuchClass'");
    EXPECT_EQ(messages[2], "assets/config/Wrong.json: speed: expected a number");
    EXPECT_EQ(messages[3], "assets/config/Wrong.json: colour: unknown field");
    EXPECT_EQ(messages[4], "assets/config/Dangling.json: friendUnit: reference to missing asset 'Nobody'");
    // Other.json comes after Mistyped.json in the list, so references are resolved only once all
    // the files are read.
    EXPECT_EQ(messages[5], "assets/config/Mistyped.json: summons[0]: expected a TestBaseAsset, but 'Other' is a TestOtherAsset");
    EXPECT_EQ(messages[6], "assets/config/Wrong.json: health: must not be negative");
}

TEST(AssetDatabaseTest, ValidatesInlineAssetsUnderTheirOwnersPath) {
    AssetDatabase db;
    EXPECT_FALSE(db.LoadSources({
        {"cfg/Main.json", R"({"type": "TestUnitAsset", "summons": [{"type": "TestUnitAsset", "health": -4}]})"},
    }));
    // The owner keeps the default health of 10 and passes, so the one problem is from the inline
    // asset.
    ASSERT_EQ(db.Problems().size(), 1u);
    EXPECT_EQ(db.Problems()[0].ToString(), "cfg/Main.json: summons[0].health: must not be negative");
}

} // namespace
} // namespace fern::engine
