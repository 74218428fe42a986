#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

namespace fern::engine {
namespace {

/// A 300x300 view centred at canvas (400, 300) with a 300x1200 content hanging from its top.
class ScrollRectTest : public ::testing::Test, public test::UiFixture {
protected:
    GameObject& view = MakeView();
    ScrollRect& scroll = *view.GetComponent<ScrollRect>();
    RectTransform& content = *scroll.content;

    GameObject& MakeView() {
        auto& v = Widget("View", canvasObject, {0, 0}, {400, 300}, {300, 300});
        RectTransform::Of(v).pivot = {0.5f, 0.5f};
        v.AddComponent<Image>();
        v.AddComponent<RectMask2D>();
        auto& s = v.AddComponent<ScrollRect>();
        s.horizontal = false;
        auto& c = Widget("Content", v, {0.5f, 1}, {0, 0}, {300, 1200});
        s.content = RectTransform::Of(c);
        return v;
    }
    Vector2 Centre() { return UiPointer::ScreenPoint(canvas, {400, 300}); }
    /// A quick flick upwards: the last move is fast.
    void Flick(float pixels) {
        pointer.Down(Centre());
        for (int i = 1; i <= 4; ++i) pointer.MoveTo(Centre() - Vector2{0, pixels * i / 4.0f});
        pointer.Up();
    }
};

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDownInRealTime) {
    Time::SetTimeScale(0.0f);  // paused game: the scroll view still works
    Flick(120.0f);
    float released = content.anchoredPosition.y;
    EXPECT_GE(released, 120.0f);
    float speed = scroll.velocity.y;
    ASSERT_GT(speed, 100.0f);

    float previousStep = 1e9f;
    float previous = content.anchoredPosition.y;
    for (int frame = 0; frame < 30; ++frame) {
        pointer.Wait(1);
        float step = content.anchoredPosition.y - previous;
        EXPECT_GT(step, 0.0f) << frame;  // still gliding up
        EXPECT_LT(step, previousStep) << frame;  // but slower every frame
        EXPECT_LT(scroll.velocity.y, speed);
        previousStep = step;
        previous = content.anchoredPosition.y;
        speed = scroll.velocity.y;
    }
    // After a second at the default rate it keeps about 13.5 % of its speed.
    float before = scroll.velocity.y;
    pointer.Wait(60);
    EXPECT_NEAR(scroll.velocity.y, before * 0.135f, before * 0.02f);
    // It comes to rest.
    pointer.Wait(600);
    EXPECT_EQ(scroll.velocity.y, 0.0f);
}

TEST_F(ScrollRectTest, WithoutInertiaItStopsOnRelease) {
    scroll.inertia = false;
    Flick(100.0f);
    float released = content.anchoredPosition.y;
    pointer.Wait(10);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, released);
}

TEST_F(ScrollRectTest, ElasticEdgesResistAndSpringBack) {
    // Pulled down past the top edge: the content follows only part of the way.
    pointer.Down(Centre());
    pointer.MoveTo(Centre() + Vector2{0, 50});
    pointer.MoveTo(Centre() + Vector2{0, 100});
    EXPECT_LT(content.anchoredPosition.y, 0.0f);
    EXPECT_GT(content.anchoredPosition.y, -100.0f);
    pointer.Up();
    pointer.Wait(60);
    EXPECT_NEAR(content.anchoredPosition.y, 0.0f, 0.5f);
    EXPECT_EQ(scroll.velocity.y, 0.0f);

    // Clamped: it never leaves the edges.
    scroll.movementType = ScrollRect::MovementType::Clamped;
    pointer.DragScreen(Centre(), Centre() + Vector2{0, 100}, 4);
    EXPECT_NEAR(content.anchoredPosition.y, 0.0f, 1e-3f);
    Flick(3000.0f);
    pointer.Wait(120);
    EXPECT_NEAR(content.anchoredPosition.y, 900.0f, 0.01f);  // the bottom edge
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
    EXPECT_NEAR(scroll.normalizedPosition().y, 1.0f, 1e-4f);  // showing the top
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition.y, 900.0f, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition.y, 450.0f, 1e-3f);

    pointer.Scroll(Centre(), {0, 1});  // away from the user: towards the top
    EXPECT_NEAR(content.anchoredPosition.y, 450.0f - scroll.scrollSensitivity, 1e-3f);
}

} // namespace
} // namespace fern::engine
