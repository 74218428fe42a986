// The window's notice while the player's progress cannot be saved: drawn on top while saves
// fail, gone once one succeeds again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/SaveFailureNotice.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/storage/FilePreferenceStore.h"
#include "engine/storage/StorageTestSupport.h"
#include "save/PlayerSaveData.h"

namespace fern {
namespace {

namespace fs = std::filesystem;

TEST(SaveFailureNoticeTest, ABarAcrossTheTopWhileSavesFail) {
    engine::LogCapture quiet;
    test::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directory(data);
    PlayerSaveData save;
    save.UsePreferenceStore(std::make_shared<engine::FilePreferenceStore>(data / "prefs.json"));

    test::CameraScene world;
    world.camera.backgroundColor = {0, 0, 0, 1};
    engine::DisplayOptions options;
    options.window.width = 640;
    options.window.height = 360;
    auto display = engine::Display::Open(world.engine, options);
    SaveFailureNotice notice(display->renderSystem(), save);
    auto pixel = [&](int x, int y) { return display->sdlRenderer().PixelAt(x, y); };

    ASSERT_TRUE(display->renderSystem().DrawFrame());
    EXPECT_TRUE(test::Near(pixel(4, 4), 0, 0, 0)) << "nothing while saves succeed";

    fs::remove_all(data);
    save.currency.coins = 5;
    ASSERT_FALSE(save.Save());
    ASSERT_TRUE(display->renderSystem().DrawFrame());
    EXPECT_TRUE(test::Near(pixel(4, 4), 140, 20, 13, 12)) << "the bar";
    EXPECT_TRUE(test::Near(pixel(4, 300), 0, 0, 0)) << "only across the top";
    if (const char* shots = std::getenv("FERN_TEST_PICTURES")) {
        display->RequestScreenshotAtFrame(0, (fs::path(shots) / "save-failure-notice.png").string());
        ASSERT_TRUE(display->renderSystem().DrawFrame());
        display->FinishScreenshot();
    }

    fs::create_directory(data);
    ASSERT_TRUE(save.Save());
    ASSERT_TRUE(display->renderSystem().DrawFrame());
    EXPECT_TRUE(test::Near(pixel(4, 4), 0, 0, 0)) << "gone once a save succeeds";
    engine::Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fern
