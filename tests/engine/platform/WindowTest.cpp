/*
 * Opens real SDL windows on SDL's dummy video driver, and checks the error when no driver can be
 * used. Each test sets SDL_VIDEODRIVER before it creates a window, because SDL reads the variable
 * when its video part starts. The last test follows the whole path: events pushed to SDL reach
 * Input, a scene is drawn, and the frame is saved as a PNG and read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Display.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern::engine {
namespace {

TEST(WindowTest, NoUsableVideoDriverIsAClearError) {
    // Once video runs, a new driver name has no effect and the failure could not be provoked, so
    // the result would depend on the order of the tests.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already started in this process";
    test::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    try {
        Window::Create();
        FAIL() << "expected an error";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("Could not open the game window"), std::string::npos) << e.what();
    }
    Engine engine;
    DisplayOptions options;
    // The window is opened only when headless is off, so the same error has to come out of
    // Display::Open here.
    options.headless = false;
    EXPECT_THROW(Display::Open(engine, options), GameError);
}

TEST(WindowTest, OpensOnTheDummyDriver) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto w = Window::Create({.title = "Test", .width = 640, .height = 360});
    EXPECT_EQ(w->width(), 640);
    EXPECT_EQ(w->height(), 360);
    // A size of zero is refused with an error, even though the driver itself works.
    EXPECT_THROW(Window::Create({.width = 0, .height = 10}), GameError);
}

TEST(WindowTest, WindowedDisplayDrawsReadsEventsAndScreenshots) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // Must exist before Display::Open, since the warning checked below is logged while the display
    // opens.
    LogCapture log;
    test::TempFolder out;
    test::SpriteFolder sprites;
    sprites.Write("split.svg", test::SplitSvg(40, 40));
    Engine engine;
    DisplayOptions options;
    options.headless = false;
    options.window.width = 200;
    options.window.height = 100;
    options.renderer.spriteRoot = sprites.Path();
    auto display = Display::Open(engine, options);
    ASSERT_NE(display->window(), nullptr);
    // The dummy driver has no accelerated renderer: said once, and drawn in software.
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "No accelerated renderer"));
    EXPECT_EQ(Screen::width(), 200);

    // Events from SDL reach Input at step 1.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 30;
    click.button.y = 40;
    // SDL copies both events into its own queue, where they wait until the next Step.
    SDL_PushEvent(&click);
    engine.SetHeadless(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
    EXPECT_EQ(display->renderSystem().stats().framesDrawn, 1);  // windowed: every frame

    // A camera showing one unit per pixel and a mirrored sprite at its centre.
    Scene& scene = engine.Scenes().CreateScene("Window");
    GameObject& cam = scene.CreateGameObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    // The size is half the visible height: 2 x 50 units fill the window's 100 pixels.
    camera.orthographicSize = 50.0f;
    camera.backgroundColor = {0, 1, 0, 1};
    auto& sprite = scene.CreateGameObject("split").AddComponent<SpriteRenderer>();
    sprite.sprite = SpriteRef{"split.svg"};
    sprite.flipX = true;
    auto file = out / "window.png";
    // One step has already run, so frame 2 is the very next one and shows the scene built above.
    display->RequestScreenshotAtFrame(2, file.string());
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(display->FinishScreenshot());
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    // A loaded PNG can come in various pixel layouts. Converting it to 32-bit ARGB makes the
    // lookup below valid, with blue in the lowest byte.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(shot->w, 200);
    auto pixel = [&](int x, int y) {
        // The pitch counts bytes, so it is divided by 4 to step in pixels: with a pitch of 800,
        // pixel (90, 50) is entry 50 * 200 + 90 = 10090. The mask drops alpha.
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFFu;
    };
    // The sprite's centre is at x = 100, so 90 and 110 read one pixel from each of its halves.
    EXPECT_EQ(pixel(90, 50), 0x0000FFu);  // mirrored: blue on the left
    EXPECT_EQ(pixel(110, 50), 0xFF0000u);
    EXPECT_EQ(pixel(10, 10), 0x00FF00u);  // the camera's background
    SDL_FreeSurface(shot);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine.isQuitRequested());
    // The right arrow and the mouse button were pressed but not released; without this they would
    // stay held for later tests in the process.
    Input::Reset();
}

} // namespace
} // namespace fern::engine
