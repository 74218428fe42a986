#include <gtest/gtest.h>

#include "engine/animation/AnimatableSprite.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace fern::engine {
namespace {

// Clip curves fade and swap the sprite of a part through its AnimatableSprite side; the fade is a
// factor of its own, so a tint that code set on the colour survives it (and the other way round).
TEST(SpriteRendererAnimationTest, ClipFadeAndSwapDrawOnTopOfTheColour) {
    test::SpriteFolder sprites;
    sprites.Write("white.svg", test::SolidSvg(40, 40, "#ffffff"));
    sprites.Write("green.svg", test::SolidSvg(40, 40, "#00ff00"));
    test::CameraScene world;
    DisplayOptions options;
    options.window.width = 320;
    options.window.height = 180;
    options.renderer.spriteRoot = sprites.Path();
    auto display = Display::Open(world.engine, options);
    world.camera.orthographicSize = 90.0f;
    world.camera.backgroundColor = {0, 0, 0, 1};

    GameObject& part = world.scene.CreateGameObject("Body");
    auto& renderer = part.AddComponent<SpriteRenderer>();
    renderer.sprite = SpriteRef{"white.svg"};
    auto* animated = part.GetComponent<AnimatableSprite>();
    ASSERT_EQ(animated, static_cast<AnimatableSprite*>(&renderer));
    auto pixel = [&] {
        EXPECT_TRUE(display->renderSystem().DrawFrame());
        return display->sdlRenderer().PixelAt(160, 90);
    };

    animated->SetAnimatedAlpha(0.5f);
    EXPECT_TRUE(test::Near(pixel(), 128, 128, 128, 12));
    renderer.color = {1, 0, 0, 1};  // a hit flash set by code while the clip fades
    EXPECT_TRUE(test::Near(pixel(), 128, 0, 0, 12));
    EXPECT_FLOAT_EQ(renderer.color.a, 1.f);
    animated->SetAnimatedAlpha(0.f);
    EXPECT_TRUE(test::Near(pixel(), 0, 0, 0, 4));

    renderer.color = {1, 1, 1, 1};
    animated->SetAnimatedAlpha(1.f);
    EXPECT_EQ(animated->GetAnimatedSprite().path, "white.svg");
    animated->SetAnimatedSprite(SpriteRef{"green.svg"});
    EXPECT_TRUE(test::Near(pixel(), 0, 255, 0, 8));
    Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fern::engine
