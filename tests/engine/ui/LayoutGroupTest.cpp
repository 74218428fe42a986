#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

class LayoutGroupTest : public ::testing::Test, public test::UiFixture {
protected:
    /// A panel with its bottom-left corner at canvas (100, 100).
    GameObject& Panel(Vector2 size) { return Widget("Panel", canvasObject, {0, 0}, {100, 100}, size); }
    // The children all start on top of each other in the middle of the parent, so any spread seen
    // later comes from the layout.
    std::vector<RectTransform*> Children(GameObject& parent, int count, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(&RectTransform::Of(Widget("Child" + std::to_string(i), parent, {0.5f, 0.5f}, {}, size)));
        return out;
    }
};

// The object's name is added to each failure, since one test checks several children.
void ExpectBounds(const RectTransform& rt, float x, float y, float w, float h) {
    UiRect r = rt.CanvasBounds();
    EXPECT_NEAR(r.x, x, 1e-3f) << rt.name();
    EXPECT_NEAR(r.y, y, 1e-3f) << rt.name();
    EXPECT_NEAR(r.w, w, 1e-3f) << rt.name();
    EXPECT_NEAR(r.h, h, 1e-3f) << rt.name();
}

TEST_F(LayoutGroupTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    GameObject& panel = Panel({500, 100});
    auto& row = panel.AddComponent<HorizontalLayoutGroup>();
    row.padding = {10, 10, 5, 5};
    row.spacing = 20.0f;
    // Without force expand the children keep their slots at their own size, and the spare room is
    // left to the alignment.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    row.childAlignment = TextAnchor::MiddleCenter;
    auto kids = Children(panel, 3, {80, 40});
    // A hidden child takes no slot.
    Children(panel, 1, {80, 40})[0]->gameObject().SetActive(false);
    // Height works the same way: (100 - 40) / 2 = 30 above the panel's lower edge.
    UiLayout::UpdateAll();
    // 3 × 80 + 2 × 20 = 280 wide, centred in 500 - 20: starts at 10 + (480 - 280) / 2 = 110.
    ExpectBounds(*kids[0], 100 + 110, 100 + 30, 80, 40);
    ExpectBounds(*kids[1], 100 + 210, 100 + 30, 80, 40);
    ExpectBounds(*kids[2], 100 + 310, 100 + 30, 80, 40);

    // Controlling width with force expand shares the row: (480 - 40) / 3 each.
    row.childControlWidth = true;
    row.childForceExpandWidth = true;
    UiLayout::UpdateAll();
    float w = (480.0f - 40.0f) / 3.0f;
    ExpectBounds(*kids[0], 110, 130, w, 40);
    ExpectBounds(*kids[2], 110 + 2 * (w + 20), 130, w, 40);

    // Preferred sizes first, the rest by flexible weight.
    row.childForceExpandWidth = false;
    kids[0]->gameObject().AddComponent<LayoutElement>().preferredWidth = 100;
    auto& grow = kids[1]->gameObject().AddComponent<LayoutElement>();
    grow.preferredWidth = 50;
    // The only child with a flexible weight takes all that is left. Of 480, spacing uses 40 and
    // the preferred widths 180, so the remaining 260 go on top of its 50, which makes 310.
    grow.flexibleWidth = 1;
    kids[2]->gameObject().AddComponent<LayoutElement>().preferredWidth = 30;
    UiLayout::UpdateAll();
    ExpectBounds(*kids[0], 110, 130, 100, 40);
    ExpectBounds(*kids[1], 230, 130, 480 - 40 - 100 - 30, 40);
    ExpectBounds(*kids[2], 110 + 480 - 30, 130, 30, 40);
}

TEST_F(LayoutGroupTest, VerticalColumnFromTheTopAndIgnoredChildren) {
    GameObject& panel = Panel({200, 400});
    auto& column = panel.AddComponent<VerticalLayoutGroup>();
    column.spacing = 10.0f;
    // The 50 wide children are stretched to the panel's 200, while their height of 60 is left
    // alone.
    column.childControlWidth = true;
    column.childForceExpandHeight = false;
    auto kids = Children(panel, 3, {50, 60});
    auto& loose = *Children(panel, 1, {30, 30})[0];
    // An ignored child takes no slot and is not moved. Its centre stays at (100, 200) in the
    // panel, so its corner is at (85, 185).
    loose.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    UiLayout::UpdateAll();
    // Top of the panel is at canvas y 500.
    ExpectBounds(*kids[0], 100, 500 - 60, 200, 60);
    // Each row is its height plus spacing further down: 60 + 10 + 60 = 130 below the top.
    ExpectBounds(*kids[1], 100, 500 - 130, 200, 60);
    ExpectBounds(*kids[2], 100, 500 - 200, 200, 60);
    ExpectBounds(loose, 100 + 85, 100 + 185, 30, 30);  // left where its anchors put it
}

TEST_F(LayoutGroupTest, GridFillsRowsFromItsStartCorner) {
    GameObject& panel = Panel({330, 400});
    auto& grid = panel.AddComponent<GridLayoutGroup>();
    // Three cells need 3 × 100 + 2 × 10 = 320, and a fourth would need 430. The fourth child
    // therefore opens the second row.
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    auto kids = Children(panel, 5, {1, 1});
    UiLayout::UpdateAll();
    // Three columns fit in 330.
    ExpectBounds(*kids[0], 100, 500 - 50, 100, 50);
    ExpectBounds(*kids[2], 100 + 220, 500 - 50, 100, 50);
    ExpectBounds(*kids[3], 100, 500 - 110, 100, 50);

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    // Only the filling order changes: the block of cells stays at the panel's top left. It is 3 ×
    // 50 + 2 × 10 = 170 high, so the first child sits 170 below the top in the right column, and
    // the fifth is alone in the top row.
    grid.startCorner = GridLayoutGroup::Corner::LowerRight;
    UiLayout::UpdateAll();
    // Two columns, three rows, filled from the bottom right.
    ExpectBounds(*kids[0], 100 + 110, 500 - 170, 100, 50);
    ExpectBounds(*kids[1], 100, 500 - 170, 100, 50);
    ExpectBounds(*kids[4], 100 + 110, 500 - 50, 100, 50);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithItsItems) {
    GameObject& content = Widget("Content", canvasObject, {0, 1}, {0, 0}, {300, 10});
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.padding = {0, 0, 10, 10};
    list.spacing = 5.0f;
    // The items are created 1 high, so they count as 50 only because the list controls height and
    // asks for their preferred one.
    list.childControlHeight = true;
    list.childForceExpandHeight = false;
    // The fitter takes its height from what the list prefers, which in turn comes from the items.
    // A single UpdateAll has to settle this whole chain.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        auto& item = Widget("Item" + std::to_string(i), content, {0, 0}, {}, {300, 1});
        item.AddComponent<LayoutElement>().preferredHeight = 50;
    }
    UiLayout::UpdateAll();
    EXPECT_FLOAT_EQ(RectTransform::Of(content).size().y, 10 + 4 * 50 + 3 * 5 + 10);
    // A hidden item gives up its height and one spacing: 235 shrinks by 55 to 180.
    RectTransform::Of(content.transform().GetChild(3).gameObject()).gameObject().SetActive(false);
    UiLayout::UpdateAll();
    EXPECT_FLOAT_EQ(RectTransform::Of(content).size().y, 10 + 3 * 50 + 2 * 5 + 10);
}

TEST_F(LayoutGroupTest, AspectRatioFitterKeepsAStripsShapeAsItsParentWidens) {
    GameObject& panel = Panel({320, 600});
    GameObject& strip = Widget("Strip", panel, {0, 0}, {}, {0, 0});
    RectTransform& rt = RectTransform::Of(strip);
    rt.anchorMax = {1.f, 0.f};
    rt.pivot = {0.5f, 0.f};
    auto& fitter = strip.AddComponent<AspectRatioFitter>();
    fitter.aspectRatio = 16.f / 9.f;
    UiLayout::UpdateAll();
    ExpectBounds(rt, 100, 100, 320, 180);
    RectTransform::Of(panel).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 640);
    UiLayout::UpdateAll();
    ExpectBounds(rt, 100, 100, 640, 360);
    // No ratio leaves the height as it was.
    fitter.aspectRatio = 0.f;
    RectTransform::Of(panel).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 320);
    UiLayout::UpdateAll();
    ExpectBounds(rt, 100, 100, 320, 360);
}

} // namespace
} // namespace fern::engine
