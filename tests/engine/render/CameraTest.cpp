/*
 * Checks the camera's conversions between world, screen and viewport, its visible area, and which
 * camera counts as the main one. The screen size is static state that the conversions read, so a
 * test sets it first and the fixture puts 1280 x 720 back afterwards. The world's y axis points up
 * while the screen's points down, with (0, 0) at the top left.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Other tests in the process would otherwise inherit the last size set here.
    ~CameraTest() override { Screen::SetSize(1280, 720); }
    test::CameraScene world;
};

struct ScreenCase {
    int width, height;
};

TEST_F(CameraTest, ConversionsRoundTripOnEveryScreenShape) {
    world.cameraObject.transform().SetPosition({300.0f, -40.0f, -10.0f});
    world.camera.orthographicSize = 540.0f;
    for (ScreenCase s : {ScreenCase{1280, 720}, ScreenCase{1024, 768}, ScreenCase{2560, 1080}, ScreenCase{720, 1280}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::SetSize(s.width, s.height);
        // Some points lie outside the view on purpose. At 1280 x 720 the camera sees 960 units to
        // each side, but x = -1000 is 1300 units left of it, so the conversions must not clamp.
        for (Vector3 p : {Vector3{300, -40, 0}, Vector3{-1000, 250, 5}, Vector3{1234.5f, 777.25f, -3}}) {
            Vector3 back = world.camera.ScreenToWorldPoint(world.camera.WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
            EXPECT_NEAR(back.z, p.z, 1e-4f);
            Vector3 viaViewport = world.camera.ViewportToWorldPoint(world.camera.WorldToViewportPoint(p));
            EXPECT_NEAR(viaViewport.x, p.x, 1e-2f);
            EXPECT_NEAR(viaViewport.y, p.y, 1e-2f);
        }
        // The camera's position is the screen's centre; the view's top-left corner is (0, 0).
        Vector3 c = world.camera.WorldToScreenPoint({300, -40, 0});
        EXPECT_NEAR(c.x, s.width / 2.0f, 1e-3f);
        EXPECT_NEAR(c.y, s.height / 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(c.z, 10.0f);  // in front of the camera by world z - camera z
        Vector3 topLeft = world.camera.ViewportToWorldPoint({0, 0, 0});
        // extentX is half the visible width, 540 times the aspect ratio. At 1280 x 720 that is
        // 960, which puts the left edge at 300 - 960 = -660.
        EXPECT_NEAR(topLeft.x, 300.0f - world.camera.extentX(), 1e-2f);
        EXPECT_NEAR(topLeft.y, -40.0f + 540.0f, 1e-2f);
    }
}

TEST_F(CameraTest, VisibleAreaFollowsAspectAndOrthographicSize) {
    Screen::SetSize(1024, 768);  // 4:3
    world.camera.orthographicSize = 720.0f;
    Bounds b = world.camera.visibleBounds();
    EXPECT_FLOAT_EQ(b.extents.y, 720.0f);
    // 720 * 1024 / 768 = 960, the same as 540 * 16 / 9.
    EXPECT_NEAR(b.extents.x, 960.0f, 1e-3f);  // the width of 16:9 at size 540
    // The size is half the height, so 2 * 720 = 1440 units share 768 pixels, about 0.53 pixels per
    // unit.
    EXPECT_NEAR(world.camera.pixelsPerUnit(), 768.0f / 1440.0f, 1e-6f);

    // Up in the world is up on the screen (smaller y).
    Vector3 above = world.camera.WorldToScreenPoint({0, 100, 0});
    // 384 is the middle row of the 768.
    EXPECT_LT(above.y, 384.0f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndForgetsDisabledOnes) {
    GameObject& other = world.scene.CreateGameObject("Other");
    Camera& second = other.AddComponent<Camera>();
    // Both cameras are active at this point, so the tag decides.
    EXPECT_EQ(Camera::main(), &world.camera);
    world.cameraObject.tag = "Untagged";
    EXPECT_EQ(Camera::main(), &world.camera);  // first active one
    world.camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object drops out just like a disabled camera. With none left the result is null,
    // which callers have to expect.
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TinyScreensKeepFiniteConversions) {
    // A height of zero would otherwise end up as a divisor in the aspect ratio and the scale. Only
    // finite results are required, not particular values.
    Screen::SetSize(0, 0);  // a minimised window
    Vector3 p = world.camera.ScreenToWorldPoint({0, 0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

} // namespace
} // namespace fern::engine
