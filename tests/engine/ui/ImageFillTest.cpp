/*
 * Checks the geometry behind partly filled images without a canvas or renderer. ComputeFill turns
 * a rectangle, method, origin and amount into a shape: a clipped quad with matching texture
 * coordinates for bars, or a fan of points around the centre for radial fills. Bars are compared
 * field by field, and radial fills by key points and covered area. FitAspect is tested on its own
 * at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Image.h"

namespace fern::engine {
namespace {

// Shoelace formula: the cross products of neighbouring points are summed, with the last point
// joined to the first. The absolute value makes the result the same for both turning directions.
float PolygonArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

// Placed away from zero so that a forgotten offset shows up. It spans x 10..110 and y 20..120,
// with its centre at (60, 70).
const UiRect kRect{10, 20, 100, 100};

// One bar fill with the expected part of the rectangle and of the picture. From the right, a
// quarter of 100 starts at 10 + 75 = 85 and at u 0.75.
struct QuadCase {
    Image::FillMethod method;
    int origin;
    float amount;
    UiRect quad;
    UvRect source;
};

TEST(ImageFillTest, BarFillsClipTheRectangleAndThePicture) {
    const QuadCase cases[] = {
        {Image::FillMethod::Horizontal, Image::OriginLeft, 0.25f, {10, 20, 25, 100}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, Image::OriginRight, 0.25f, {85, 20, 25, 100}, {0.75f, 0, 0.25f, 1}},
        // Texture v runs downwards: the bottom quarter of the rectangle shows the picture's
        // bottom quarter.
        {Image::FillMethod::Vertical, Image::OriginBottom, 0.25f, {10, 20, 100, 25}, {0, 0.75f, 1, 0.25f}},
        {Image::FillMethod::Vertical, Image::OriginTop, 0.25f, {10, 95, 100, 25}, {0, 0, 1, 0.25f}},
        {Image::FillMethod::Horizontal, Image::OriginLeft, 1.0f, kRect, {0, 0, 1, 1}},
        {Image::FillMethod::Vertical, Image::OriginBottom, 1.7f, kRect, {0, 0, 1, 1}},  // clamped
    };
    for (const QuadCase& c : cases) {
        Image::FillShape s = Image::ComputeFill(kRect, c.method, c.origin, true, c.amount);
        ASSERT_TRUE(s.isQuad);
        EXPECT_FLOAT_EQ(s.quad.x, c.quad.x);
        EXPECT_FLOAT_EQ(s.quad.y, c.quad.y);
        EXPECT_FLOAT_EQ(s.quad.w, c.quad.w);
        EXPECT_FLOAT_EQ(s.quad.h, c.quad.h);
        EXPECT_FLOAT_EQ(s.source.u, c.source.u);
        EXPECT_FLOAT_EQ(s.source.v, c.source.v);
        EXPECT_FLOAT_EQ(s.source.w, c.source.w);
        EXPECT_FLOAT_EQ(s.source.h, c.source.h);
    }
    // A zero amount gives an empty shape, and NaN is treated the same way.
    EXPECT_TRUE(Image::ComputeFill(kRect, Image::FillMethod::Horizontal, 0, true, 0.0f).IsEmpty());
    EXPECT_TRUE(Image::ComputeFill(kRect, Image::FillMethod::Vertical, 0, true, std::nanf("")).IsEmpty());
}

TEST(ImageFillTest, RadialFillSweepsFromItsOriginInItsDirection) {
    // A quarter, clockwise from the bottom: centre, bottom middle, bottom-left corner, left middle.
    Image::FillShape q = Image::ComputeFill(kRect, Image::FillMethod::Radial360, Image::RadialBottom, true, 0.25f);
    ASSERT_FALSE(q.isQuad);
    // Asserted and not just expected, because the points are indexed right below.
    ASSERT_EQ(q.fan.size(), 4u);
    auto near = [](Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    EXPECT_TRUE(near(q.fan[0], {60, 70}));
    EXPECT_TRUE(near(q.fan[1], {60, 20}));
    EXPECT_TRUE(near(q.fan[2], {10, 20}));
    EXPECT_TRUE(near(q.fan[3], {10, 70}));

    // From the top, clockwise turns towards the right edge, counter-clockwise to the left.
    Image::FillShape top = Image::ComputeFill(kRect, Image::FillMethod::Radial360, Image::RadialTop, true, 0.125f);
    // An eighth is 45 degrees, which leads from the middle of the top edge exactly to a corner.
    // The last fan point is where the sweep stops.
    EXPECT_TRUE(near(top.fan.back(), {110, 120}));
    Image::FillShape ccw = Image::ComputeFill(kRect, Image::FillMethod::Radial360, Image::RadialTop, false, 0.125f);
    EXPECT_TRUE(near(ccw.fan.back(), {10, 120}));

    // The covered area grows with the amount (exactly proportional at every eighth).
    for (int eighth = 1; eighth <= 8; ++eighth) {
        for (int origin = 0; origin < 4; ++origin) {
            // The direction alternates with the origin, so both are covered without another loop.
            Image::FillShape s = Image::ComputeFill(kRect, Image::FillMethod::Radial360, origin, origin % 2 == 0,
                                                    eighth / 8.0f);
            std::vector<Vector2> polygon = s.fan;
            // At eighths the sweep stops at a corner or an edge middle. Each step adds a triangle
            // of 50 × 50 / 2 = 1250, so three eighths cover 3750.
            EXPECT_NEAR(PolygonArea(polygon), 10000.0f * eighth / 8.0f, 0.5f) << eighth << " " << origin;
        }
    }
    EXPECT_TRUE(Image::ComputeFill(kRect, Image::FillMethod::Radial360, 0, true, 0.0f).IsEmpty());
}

TEST(ImageFillTest, FitAspectCentresThePicture) {
    // A square picture is limited by the height of 100, which leaves (200 - 100) / 2 = 50 on each
    // side.
    UiRect wide = Image::FitAspect({0, 0, 200, 100}, {50, 50});
    EXPECT_FLOAT_EQ(wide.x, 50.0f);
    EXPECT_FLOAT_EQ(wide.w, 100.0f);
    // A 2:1 picture is limited by the width: 50 high, with (200 - 50) / 2 = 75 below it.
    UiRect tall = Image::FitAspect({0, 0, 100, 200}, {100, 50});
    EXPECT_FLOAT_EQ(tall.y, 75.0f);
    EXPECT_FLOAT_EQ(tall.h, 50.0f);
    UiRect same = Image::FitAspect({0, 0, 100, 200}, {0, 50});  // a broken size changes nothing
    EXPECT_FLOAT_EQ(same.h, 200.0f);
}

} // namespace
} // namespace fern::engine
