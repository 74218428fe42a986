#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace fern {
namespace {

// The SVG rasteriser behind the sprite cache (SDL_image's) reads uninitialised memory when it
// dashes a stroke, so a dashed outline comes out differently from one run to the next: streaks
// and filled wedges across the picture. Art draws its dashes as separate strokes instead.
TEST(SpriteArtTest, NoPictureUsesFeaturesTheRasteriserDrawsWrongly) {
    const auto root = engine::AssetDatabase::DefaultAssetsRoot() / "sprites";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos)
            << std::filesystem::relative(entry.path(), root).string();
    }
    EXPECT_GE(pictures, 100);
}

} // namespace
} // namespace fern
