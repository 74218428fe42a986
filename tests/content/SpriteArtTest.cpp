#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace fern {
namespace {

// The SVG rasteriser behind the sprite cache (SDL_image's) has faults the art must steer clear
// of. It reads uninitialised memory when it dashes a stroke, so a dashed outline comes out
// differently from one run to the next: streaks and filled wedges across the picture. Art
// draws its dashes as separate strokes instead.
TEST(SpriteArtTest, NoPictureUsesFeaturesTheRasteriserDrawsWrongly) {
    const auto root = engine::AssetDatabase::DefaultAssetsRoot() / "sprites";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        ++pictures;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        EXPECT_EQ(text.find("stroke-dasharray"), std::string::npos) << name;
        // It also reads a gradient's bare fractions in bounding-box units ("y2=\"1\"") as
        // pixels, which draws the whole shape in the last stop's colour; percentages work.
        static const std::regex gradient("<(linear|radial)Gradient\\b[^>]*>");
        static const std::regex bareFraction("\\s(x1|y1|x2|y2|cx|cy|r|fx|fy)=\"-?[0-9.]+\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), gradient); it != std::sregex_iterator(); ++it) {
            const std::string tag = it->str();
            if (tag.find("userSpaceOnUse") != std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(tag, bareFraction)) << name << ": " << tag;
        }
    }
    EXPECT_GE(pictures, 100);
}

} // namespace
} // namespace fern
