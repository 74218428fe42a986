/*
 * Checks the back-to-front order in which renderers are listed for drawing. The fixture's helpers
 * create sprites and sorting groups, and Order builds a DrawList and returns the object names for
 * comparison. The keys are compared in turn: layer position, order in layer, height in the world,
 * then age. A sorting group takes one place among its neighbours with its own keys, and its
 * members are sorted only among themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

class DrawOrderTest : public ::testing::Test {
protected:
    // The layer list is static, and one test replaces it.
    ~DrawOrderTest() override { SortingLayers::Reset(); }

    SpriteRenderer& Add(const std::string& name, const std::string& layer, int order, float y = 0.0f,
                        Transform* parent = nullptr) {
        GameObject& o = world.scene.CreateGameObject(name, parent);
        o.transform().SetPosition({0.0f, y, 0.0f});
        auto& r = o.AddComponent<SpriteRenderer>();
        // No file of this name is written to the sprite folder; these tests build the list but do
        // not draw it.
        r.sprite = SpriteRef{"any.svg"};
        r.sortingLayerName = layer;
        r.orderInLayer = order;
        return r;
    }
    GameObject& Group(const std::string& name, const std::string& layer, int order, float y = 0.0f,
                      Transform* parent = nullptr) {
        GameObject& o = world.scene.CreateGameObject(name, parent);
        o.transform().SetPosition({0.0f, y, 0.0f});
        auto& g = o.AddComponent<SortingGroup>();
        g.sortingLayerName = layer;
        g.orderInLayer = order;
        return o;
    }
    /// Names in drawing order, back to front.
    std::vector<std::string> Order() {
        // The view fields stay empty because culling is off below. Objects are therefore listed
        // wherever they stand, such as the one at y = -100.
        DrawContext context{*renderer, {}, {}, {}};
        DrawList list;
        list.Build(context, /*cull*/ false);
        std::vector<std::string> names;
        for (const auto& item : list.items()) names.push_back(item.renderable->gameObject().name);
        return names;
    }

    test::SpriteFolder sprites;
    // Must stay below sprites: members are initialised in the order they are declared, and this
    // one is made from the folder.
    std::unique_ptr<SdlRenderer> renderer = sprites.Headless();
    test::CameraScene world;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, LayerFirstThenOrderInLayer) {
    Add("fx", "Effects", -5);
    Add("unitHigh", "Units", 100);
    Add("unitLow", "Units", 1);
    Add("sky", "Background", 50);
    // The order counts only within a layer: sky with 50 comes before unitLow with 1, and fx with
    // -5 is still last because Effects lies on top.
    EXPECT_EQ(Order(), (Names{"sky", "unitLow", "unitHigh", "fx"}));
}

TEST_F(DrawOrderTest, EqualKeysPutLowerObjectsInFrontThenOlderBehind) {
    Add("high", "Units", 0, 50.0f);
    Add("low", "Units", 0, -20.0f);
    Add("sameAsLowButNewer", "Units", 0, -20.0f);
    // A smaller y is drawn later and so appears in front: 50 comes before -20. The two at -20 tie,
    // and there the one created first is drawn first.
    EXPECT_EQ(Order(), (Names{"high", "low", "sameAsLowButNewer"}));
}

TEST_F(DrawOrderTest, SortingGroupKeepsItsMembersTogether) {
    GameObject& a = Group("unitA", "Units", 0);
    Add("a.body", "Units", 0, 0, &a.transform());
    Add("a.head", "Units", 10, 0, &a.transform());
    GameObject& b = Group("unitB", "Units", 1);
    Add("b.body", "Units", 0, 0, &b.transform());
    // Without groups this one would sit between a.body and a.head.
    Add("loose", "Units", 0, -100.0f);
    // Inside a group a member's own layer still counts: the shadow goes under the body.
    Add("a.shadow", "Background", 99, 0, &a.transform());
    // unitA and loose share layer and order, so y decides: the whole group at 0 comes first, then
    // loose at -100. unitB follows with order 1. The shadow's Background layer moves it to the
    // start of its own group only, not behind the rest of the scene.
    EXPECT_EQ(Order(), (Names{"a.shadow", "a.body", "a.head", "loose", "b.body"}));
}

TEST_F(DrawOrderTest, NestedGroupsSortInsideTheirParentGroup) {
    GameObject& outer = Group("outer", "Units", 5);
    GameObject& inner = Group("inner", "Units", -1, 0, &outer.transform());
    Add("inner.part", "Effects", 0, 0, &inner.transform());
    Add("outer.part", "Units", 0, 0, &outer.transform());
    Add("before", "Units", 4);
    Add("after", "Units", 6);
    // inner enters outer's list with order -1, ahead of outer.part with 0; the Effects layer of
    // inner.part counts only inside inner. outer as a whole takes place 5, between 4 and 6.
    EXPECT_EQ(Order(), (Names{"before", "inner.part", "outer.part", "after"}));
}

TEST_F(DrawOrderTest, OnlyActiveEnabledRenderersAreListed) {
    Add("shown", "Default", 0);
    Add("disabled", "Default", 0).SetEnabled(false);
    Add("inactive", "Default", 0).gameObject().SetActive(false);
    GameObject& g = Group("group", "Default", 0);
    Add("member", "Default", 0, 0, &g.transform());
    g.GetComponent<SortingGroup>()->SetEnabled(false);  // a disabled group does not group
    Add("middle", "Default", 0, 0);
    EXPECT_EQ(Order(), (Names{"shown", "member", "middle"}));
}

TEST_F(DrawOrderTest, UnknownLayerDrawsInDefaultWithOneWarning) {
    LogCapture log;
    Add("typo", "Unitz", 0);
    Add("typo2", "Unitz", 1);
    Add("bg", "Background", 0);
    Add("units", "Units", -100);
    // The unknown layer is treated as Default, which lies between Background and Units, so even
    // units with order -100 is drawn after both typos.
    EXPECT_EQ(Order(), (Names{"bg", "typo", "typo2", "units"}));
    // Builds the list again to show that the warning comes once per name, not for each renderer or
    // each frame.
    Order();
    EXPECT_EQ(log.Count(Log::Level::Warning), 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Unitz"));
}

TEST_F(DrawOrderTest, ConfiguredLayerListRules) {
    // The first name in the list is drawn first, so Front ends up behind Back.
    SortingLayers::Set({"Front", "Back"});  // reversed meaning, by position only
    Add("a", "Back", 0);
    Add("b", "Front", 0);
    EXPECT_EQ(Order(), (Names{"b", "a"}));
    // An empty list and a repeated name are both refused; a name listed twice would have two
    // positions.
    EXPECT_THROW(SortingLayers::Set({}), GameError);
    EXPECT_THROW(SortingLayers::Set({"A", "A"}), GameError);
}

} // namespace
} // namespace fern::engine
