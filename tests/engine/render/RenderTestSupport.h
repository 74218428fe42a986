#pragma once
// Helpers for render tests: a sprite folder with generated pictures, a headless renderer over
// it, and a scene with a camera.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/storage/StorageTestSupport.h"

namespace fern::test {

/// An SVG of the given size filled with one colour ("#rrggbb").
inline std::string SolidSvg(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + fill + "\"/></svg>";
}

/// An SVG whose left half is red and right half blue (to see mirroring).
inline std::string SplitSvg(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w / 2) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"#ff0000\"/><rect x=\"" + std::to_string(w / 2) + "\" y=\"0\" width=\"" + std::to_string(w / 2) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"#0000ff\"/></svg>";
}

/// A folder of test sprites.
class SpriteFolder {
public:
    void Write(const std::string& relative, const std::string& content) {
        auto file = folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    /// A PNG of w x h pixels in one ARGB colour.
    void WritePng(const std::string& relative, int w, int h, Uint32 argb) {
        auto file = folder.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    const std::filesystem::path& Path() const { return folder.Path(); }

    std::unique_ptr<engine::SdlRenderer> Headless(int w = 320, int h = 180) const {
        engine::SdlRendererOptions options;
        options.spriteRoot = folder.Path();
        return engine::SdlRenderer::Headless(w, h, std::move(options));
    }

private:
    TempFolder folder;
};

/// An engine with one loaded scene and a main camera at the origin.
struct CameraScene {
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Render Test");
    engine::GameObject& cameraObject = MakeCamera();
    engine::Camera& camera = *cameraObject.GetComponent<engine::Camera>();

    engine::GameObject& MakeCamera() {
        auto& o = scene.CreateGameObject("Main Camera");
        o.tag = "MainCamera";
        o.AddComponent<engine::Camera>();
        return o;
    }
};

/// Channels of a colour as 0..255.
inline bool Near(const engine::Color& c, int r, int g, int b, int tolerance = 8) {
    auto ch = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return std::abs(ch(c.r) - r) <= tolerance && std::abs(ch(c.g) - g) <= tolerance &&
           std::abs(ch(c.b) - b) <= tolerance;
}

} // namespace fern::test
