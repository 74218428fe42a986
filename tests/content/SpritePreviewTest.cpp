// Pictures as the game draws them, on one sheet, to look at while drawing art:
//   FERN_SPRITE_PREVIEW="ui/energy.svg spells/*-icon.svg" FERN_SPRITE_PREVIEW_FILE=/tmp/sheet.png
//   fernmoor_tests --gtest_filter='SpritePreviewTest.*'
// Each entry is a path under assets/sprites; a '*' in the file name matches several.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"

namespace fern {
namespace {

std::vector<std::string> Expand(const std::string& pattern) {
    namespace fs = std::filesystem;
    const fs::path root = engine::AssetDatabase::DefaultAssetsRoot() / "sprites";
    std::string file = fs::path(pattern).filename().string();
    if (file.find('*') == std::string::npos) return {pattern};
    std::string folder = fs::path(pattern).parent_path().string();
    std::regex match(std::regex_replace(file, std::regex("\\*"), ".*"));
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(root / folder))
        if (std::regex_match(entry.path().filename().string(), match))
            found.push_back((fs::path(folder) / entry.path().filename()).string());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SpritePreviewTest, Sheet) {
    const char* list = std::getenv("FERN_SPRITE_PREVIEW");
    const char* file = std::getenv("FERN_SPRITE_PREVIEW_FILE");
    if (!list || !file) GTEST_SKIP() << "set FERN_SPRITE_PREVIEW and FERN_SPRITE_PREVIEW_FILE to draw a sheet";
    std::vector<std::string> paths;
    std::istringstream words(list);
    for (std::string word; words >> word;)
        for (auto& path : Expand(word)) paths.push_back(path);
    const int columns = 6, cell = 200;
    const int rows = static_cast<int>((paths.size() + columns - 1) / columns);
    const int width = columns * cell, height = std::max(1, rows) * (cell + 30);
    engine::Screen::SetSize(width, height);
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Preview");
    engine::GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    auto& back = canvas.AddComponent<engine::Image>();
    back.color = {0.55f, 0.7f, 0.5f, 1.f};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        float x = static_cast<float>(static_cast<int>(i) % columns * cell + cell / 2);
        float y = static_cast<float>(height - static_cast<int>(i) / columns * (cell + 30) - cell / 2 - 4);
        engine::GameObject& picture = scene.CreateGameObject(paths[i], &canvas.transform());
        engine::RectTransform::Of(picture).PinTo({0.f, 0.f}, {x - cell / 2.f + 10.f, y - cell / 2.f + 10.f},
                                                 {cell - 20.f, cell - 20.f});
        auto& image = picture.AddComponent<engine::Image>();
        image.sprite = {paths[i]};
        image.preserveAspect = true;
        engine::GameObject& label = scene.CreateGameObject("Label", &canvas.transform());
        engine::RectTransform::Of(label).PinTo({0.f, 0.f}, {x - cell / 2.f, y - cell / 2.f - 28.f}, {float(cell), 26.f});
        auto& text = label.AddComponent<engine::Text>();
        text.text = paths[i];
        text.fontSize = 13.f;
        text.overflow = engine::Text::Overflow::Shrink;
        text.color = {0.1f, 0.1f, 0.1f, 1.f};
    }
    engine.Step(1.f / 60.f);
    auto renderer = engine::SdlRenderer::Headless(width, height);
    engine::RenderSystem render(*renderer);
    engine::UiRenderPass ui(render);
    render.RequestScreenshot(file);
    EXPECT_TRUE(render.DrawFrame());
    engine::Screen::SetSize(1280, 720);
}

} // namespace
} // namespace fern
