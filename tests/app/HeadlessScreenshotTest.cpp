// `fernmoor --headless --frames N --screenshot F` without a level: the game's own first scenes
// run (the start screen), so the picture shows them rather than a black frame, and a run without
// --data-dir writes nothing but the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "support/RunProgram.h"

namespace fern {
namespace {

/// Distinct colours in a PNG (sampled), 0 when it cannot be read.
int ColourCount(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3)
            colours.insert(static_cast<const Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
    SDL_FreeSurface(rgba);
    return static_cast<int>(colours.size());
}

TEST(HeadlessScreenshotTest, AHeadlessRunWithoutALevelShowsTheStartScreen) {
    std::string folder = ::testing::TempDir() + "/fern-headless-start";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string file = folder + "/start.png";
    auto run = testing::RunFernmoor("--headless --frames 120 --size 320x180 --screenshot '" + file + "'",
                                    "HOME='" + folder + "' XDG_DATA_HOME='" + folder + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(ColourCount(file), 50) << "a frame of one or two colours is no start screen";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "nothing but the picture is written";
}

} // namespace
} // namespace fern
