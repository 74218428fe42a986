/*
 * Checks whole frames by their pixels: sprites with tints, flips, rotation and masks, culling,
 * overlays, screenshots and resizing. The fixture opens a headless display on the test scene's
 * engine. Tests either call Draw and read pixels straight from the renderer, or request a
 * screenshot, run the engine and read the PNG. Headless frames are not drawn unless something asks
 * for them, so each test has to trigger its drawing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

// Loads the file anew on each call and converts it to ARGB, so that the shifts below match the
// channels, which are returned as 0 to 1. A file that cannot be loaded gives zero in all four.
Color PngPixel(const std::filesystem::path& file, int x, int y) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return {0, 0, 0, 0};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // The pitch is in bytes, 4 for each pixel: with a pitch of 1280, pixel (240, 70) is entry 70 *
    // 320 + 240 = 22640.
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    SDL_FreeSurface(s);
    return {((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, (p & 0xFF) / 255.0f, ((p >> 24) & 0xFF) / 255.0f};
}

/// A 320x180 headless display whose camera shows one world unit per pixel, world (0, 0) at
/// the screen's centre (160, 90).
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        sprites.Write("green.svg", test::SolidSvg(40, 40, "#00ff00"));
        sprites.Write("white.svg", test::SolidSvg(40, 40, "#ffffff"));
        sprites.Write("split.svg", test::SplitSvg(40, 40));
        DisplayOptions options;
        options.window.width = 320;
        options.window.height = 180;
        options.renderer.spriteRoot = sprites.Path();
        display = Display::Open(world.engine, options);
        // Half of the 180 pixels of height. A world point (x, y) therefore lands on pixel (160 +
        // x, 90 - y), which is how the positions in the tests are worked out.
        world.camera.orthographicSize = 90.0f;
        world.camera.backgroundColor = {0, 0, 0, 1};
    }
    // The display has changed the static screen size, which other tests read.
    ~RenderSystemTest() override { Screen::SetSize(1280, 720); }

    SpriteRenderer& Sprite(const std::string& path, Vector2 at, const std::string& name = "sprite") {
        GameObject& o = world.scene.CreateGameObject(name);
        o.transform().SetPosition(Vector3(at));
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = SpriteRef{path};
        return r;
    }
    Color Pixel(int x, int y) { return display->sdlRenderer().PixelAt(x, y); }
    // A failed ASSERT returns from the function it stands in, which is why this returns void; the
    // calling test itself goes on.
    void Draw() { ASSERT_TRUE(display->renderSystem().DrawFrame()); }

    LogCapture quiet;  // "Screenshot written to ..." lines
    test::SpriteFolder sprites;
    test::TempFolder out;
    test::CameraScene world;
    // Declared last so that it is destroyed first, while the engine it was opened on and the
    // sprite folder still exist.
    std::unique_ptr<Display> display;
};

TEST_F(RenderSystemTest, HeadlessScreenshotShowsTheLastFrame) {
    SpriteRenderer& sprite = Sprite("green.svg", {50, 20});
    struct Mover : Component {
        void Update() override { transform().Translate({10, 0, 0}); }
    };
    sprite.gameObject().AddComponent<Mover>();
    auto file = out / "shot.png";
    display->RequestScreenshotAtFrame(3, file.string());
    world.engine.RunHeadless(3);
    ASSERT_TRUE(display->FinishScreenshot());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Moved 3 x 10 units: centre at world (80, 20) = screen (240, 70).
    EXPECT_TRUE(test::Near(PngPixel(file, 240, 70), 0, 255, 0));
    // The sprite started with its centre at x = 210 and covered this pixel then, so black here
    // shows that the shot was not taken from the first position.
    EXPECT_TRUE(test::Near(PngPixel(file, 205, 70), 0, 0, 0));  // behind it
    EXPECT_TRUE(test::Near(PngPixel(file, 5, 5), 0, 0, 0));
    EXPECT_EQ(display->renderSystem().stats().framesDrawn, 1);  // only the frame that was asked for
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenWhenTheRunEndsEarly) {
    Sprite("green.svg", {0, 0});
    struct Quitter : Component {
        void Update() override { Engine::Require().Quit(); }
    };
    world.scene.CreateGameObject("quitter").AddComponent<Quitter>();
    auto file = out / "early.png";
    // Frame 100 is not reached, because the quitter ends the run first. The request must still
    // lead to a file that shows the scene.
    display->RequestScreenshotAtFrame(100, file.string());
    world.engine.RunHeadless(100);
    EXPECT_LT(Time::frameCount(), 100);
    ASSERT_TRUE(display->FinishScreenshot());
    EXPECT_TRUE(test::Near(PngPixel(file, 160, 90), 0, 255, 0));
}

TEST_F(RenderSystemTest, UnwritableScreenshotIsAnErrorNotACrash) {
    LogCapture log;
    // The folder does not exist, so writing fails. The caller learns of it from the false result,
    // and the path appears in the error log.
    display->RequestScreenshotAtFrame(1, (out / "no/such/folder/shot.png").string());
    world.engine.RunHeadless(1);
    EXPECT_FALSE(display->FinishScreenshot());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no/such/folder/shot.png"));
}

TEST_F(RenderSystemTest, TintAlphaAndFlips) {
    SpriteRenderer& tinted = Sprite("white.svg", {-100, 0});
    tinted.color = {1, 0, 0, 0.5f};
    SpriteRenderer& flipped = Sprite("split.svg", {0, 0});
    flipped.flipX = true;
    SpriteRenderer& mirrored = Sprite("split.svg", {100, 0});
    mirrored.transform().SetLocalScale({-1, 1, 1});
    SpriteRenderer& plain = Sprite("split.svg", {0, 60});
    Draw();
    // White tinted red at half alpha over black gives 255 * 0.5, about 128. The sprite at x = -100
    // has its centre at pixel 60.
    EXPECT_TRUE(test::Near(Pixel(60, 90), 128, 0, 0));
    EXPECT_TRUE(test::Near(Pixel(150, 90), 0, 0, 255));  // left half now blue
    EXPECT_TRUE(test::Near(Pixel(170, 90), 255, 0, 0));
    // This sprite's centre is at pixel 260, so 250 lies in its left half.
    EXPECT_TRUE(test::Near(Pixel(250, 90), 0, 0, 255));  // negative scale mirrors too
    // World y = 60 is up, so it becomes row 90 - 60 = 30.
    EXPECT_TRUE(test::Near(Pixel(150, 30), 255, 0, 0));  // unflipped: red on the left
    (void)plain;
}

TEST_F(RenderSystemTest, RotationTurnsCounterClockwise) {
    SpriteRenderer& s = Sprite("split.svg", {0, 0});
    s.transform().SetLocalRotation(90.0f);  // the left (red) half now points down
    Draw();
    // Rows count downwards, so 100 is below the centre at 90 and 80 is above it.
    EXPECT_TRUE(test::Near(Pixel(160, 100), 255, 0, 0));
    EXPECT_TRUE(test::Near(Pixel(160, 80), 0, 0, 255));
}

TEST_F(RenderSystemTest, MasksClipInsideOrOutside) {
    GameObject& holder = world.scene.CreateGameObject("holder");
    auto& mask = holder.AddComponent<SpriteMask>();
    mask.size = {20, 20};  // screen 150..170 x 80..100
    GameObject& inner = world.scene.CreateGameObject("inner", &holder.transform());
    auto& inside = inner.AddComponent<SpriteRenderer>();
    inside.sprite = SpriteRef{"green.svg"};
    inside.maskInteraction = MaskInteraction::VisibleInsideMask;
    Draw();
    EXPECT_TRUE(test::Near(Pixel(160, 90), 0, 255, 0));
    // Inside the sprite, which spans 140 to 180, but left of the mask's edge at 150.
    EXPECT_TRUE(test::Near(Pixel(145, 90), 0, 0, 0));

    inside.maskInteraction = MaskInteraction::VisibleOutsideMask;
    Draw();
    EXPECT_TRUE(test::Near(Pixel(160, 90), 0, 0, 0));
    EXPECT_TRUE(test::Near(Pixel(145, 90), 0, 255, 0));
    // Row 75 is above the mask's top edge at 80 and still on the sprite, which begins at 70.
    EXPECT_TRUE(test::Near(Pixel(160, 75), 0, 255, 0));

    mask.SetEnabled(false);  // no active mask: drawn whole
    Draw();
    EXPECT_TRUE(test::Near(Pixel(160, 90), 0, 255, 0));
}

TEST_F(RenderSystemTest, CullsWhatTheCameraCannotSeeAndHeadlessDrawsOnlyOnRequest) {
    Sprite("green.svg", {0, 0});
    Sprite("green.svg", {1000, 0});
    // No screenshot was requested, so the engine steps without drawing a frame.
    world.engine.RunHeadless(2);
    EXPECT_EQ(display->renderSystem().stats().framesDrawn, 0);
    Draw();
    // Both sprites are looked at, but the one at x = 1000 lies far outside the 160 units visible
    // to each side and is not drawn.
    EXPECT_EQ(display->renderSystem().stats().renderersConsidered, 2);
    EXPECT_EQ(display->renderSystem().stats().renderersDrawn, 1);
    // Now the second sprite is at the screen's centre and the first one is out of view.
    world.cameraObject.transform().SetPosition({1000, 0, 0});
    Draw();
    EXPECT_TRUE(test::Near(Pixel(160, 90), 0, 255, 0));
}

TEST_F(RenderSystemTest, OverlaysDrawOnTopByOrder) {
    Sprite("green.svg", {0, 0});
    RenderSystem& rs = display->renderSystem();
    // Overlay rectangles are in screen pixels, not world units. The returned number is what
    // RemoveOverlay needs later.
    int blue = rs.AddOverlay([](Renderer& r) { r.FillRect({150, 80, 20, 20}, {0, 0, 1, 1}); }, 5);
    rs.AddOverlay([](Renderer& r) { r.FillRect({150, 80, 10, 10}, {1, 0, 0, 1}); }, 1);  // under the blue
    // With order 0 this one runs before the other two, so their pixels below prove that an
    // exception is logged and does not stop the rest of the frame.
    rs.AddOverlay([](Renderer&) { throw std::runtime_error("boom"); }, 0);
    LogCapture log;
    Draw();
    // Both rectangles cover this pixel; blue has the higher order and is drawn last.
    EXPECT_TRUE(test::Near(Pixel(155, 85), 0, 0, 255));
    EXPECT_TRUE(test::Near(Pixel(175, 90), 0, 255, 0));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "boom"));
    rs.RemoveOverlay(blue);
    Draw();
    // With blue gone the red beneath it shows. The next pixel lies outside the smaller red square,
    // so the sprite appears there again.
    EXPECT_TRUE(test::Near(Pixel(155, 85), 255, 0, 0));
    EXPECT_TRUE(test::Near(Pixel(165, 95), 0, 255, 0));
}

TEST_F(RenderSystemTest, ResizingKeepsTheCameraCentredAndTheViewHeight) {
    Sprite("green.svg", {0, 0});
    // Narrower, wider and upright shapes compared with the 320 x 180 at the start.
    for (auto [w, h] : {std::pair{240, 180}, std::pair{640, 180}, std::pair{180, 320}}) {
        display->ResizeHeadless(w, h);
        Draw();
        EXPECT_EQ(Screen::width(), w);
        EXPECT_TRUE(test::Near(Pixel(w / 2, h / 2), 0, 255, 0));
        // The visible height stays at 180 units and the width follows the shape: half of it is 120
        // at 240 x 180, 320 at 640 x 180 and 50.625 at 180 x 320. Starting with the float keeps
        // the division from being done in integers.
        EXPECT_NEAR(world.camera.extentX(), 90.0f * w / h, 1e-3f);
    }
}

} // namespace
} // namespace fern::engine
