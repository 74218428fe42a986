#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/CompositeQueue.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace fern::engine {

/// Where an SdlRenderer finds its sprites and fonts.
struct SdlRendererOptions {
    std::filesystem::path spriteRoot = SpriteCache::DefaultRoot();
    FontLibrary::Files fonts = FontLibrary::SystemFiles();
};

/// The Renderer on SDL2's 2D renderer, in two forms:
///  - ForWindow: the window's accelerated renderer (vsync when asked), or SDL's software
///    renderer on the window when no accelerated one exists;
///  - Headless: the software renderer drawing into a memory surface; needs no display (it works
///    under SDL_VIDEODRIVER=dummy or with no video subsystem at all). Unrotated sprites are
///    blitted straight onto the surface from per-size cached pixels (see
///    SpriteCache::SurfaceFor), which is what makes a busy frame cheap without a GPU; turned
///    ones are sampled straight onto the surface (PixelCompositor).
/// Both draw the same pictures; the headless one is what --screenshot and the tests read.
class SdlRenderer final : public Renderer {
public:
    using Options = SdlRendererOptions;

    /// Throws GameError when SDL can create no renderer for the window at all.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool vsync, Options options = {});
    /// Throws GameError for a size below 1x1 or when the surface cannot be made.
    static std::unique_ptr<SdlRenderer> Headless(int width, int height, Options options = {});

    ~SdlRenderer() override;

    int width() const override;
    int height() const override;
    void BeginFrame(Color background) override;
    void EndFrame() override;
    void FillRect(const ScreenRect& rect, Color color) override;
    void DrawTexture(const Texture& texture, const ScreenRect& dest, const QuadStyle& style = {}) override;
    void DrawSprite(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style = {}) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    const Texture& SpriteTexture(Sprite& sprite, Vector2 pixelSize) override;
    Sprite& GetSprite(std::string_view path) override;
    void DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;
    bool SavePng(const std::string& path) override;

    /// Headless only: a new surface of this size (the picture is cleared; sprites stay loaded
    /// and are rasterised again on demand). Throws GameError for a size below 1x1.
    void Resize(int width, int height);

    /// True for SDL's software renderer (headless, or a window without acceleration).
    bool isSoftware() const { return software; }
    bool isHeadless() const { return surface != nullptr; }
    /// The colour of one pixel of the headless surface (tests); transparent black outside it
    /// or for a window.
    Color PixelAt(int x, int y) const;

    SpriteCache& sprites() { return *spriteCache; }
    FontLibrary& fonts() { return *fontLibrary; }
    TextCache& texts() { return *textCache; }
    SDL_Renderer* native() const { return sdl; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Options options);
    void ApplyClip();
    void CopyQuad(const Texture& texture, ScreenRect dest, const QuadStyle& style);
    /// Headless: draws an unrotated sprite by blitting onto the surface; false when the cache
    /// has no pixels for it (then the texture path draws).
    bool BlitSprite(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style);
    /// Headless: draws a turned sprite (whole picture) by sampling its pixels straight onto
    /// the surface; false when there are no pixels for it.
    bool DrawTurned(Sprite& sprite, const ScreenRect& dest, const QuadStyle& style);
    /// Headless: the surface's pixels.
    TargetPixels SurfacePixels() const;
    /// Headless: the current clip in whole pixels.
    PixelRect ClipPixels() const;
    /// Headless: blends `source` through `map` onto the surface inside `clip` (held in
    /// `composites` until something else draws).
    void CompositeOntoSurface(const SourcePixels& source, PixelRect clip, const SourceMap& map, Color tint);
    /// Headless: draws the held composites; called before anything else touches the surface
    /// and before the sprite cache may drop the pixels they read.
    void FlushComposites() const;

    SDL_Renderer* sdl;
    SDL_Surface* surface;  // headless target, else null
    bool software = false;
    std::unique_ptr<FontLibrary> fontLibrary;
    std::unique_ptr<SpriteCache> spriteCache;
    std::unique_ptr<TextCache> textCache;
    std::vector<ScreenRect> clips;
    bool clipEmpty = false;
    struct GeometryScratch;
    std::unique_ptr<GeometryScratch> geometry;  // reused by DrawGeometry
    // Mutable: reading a pixel (const) draws what is held first, as it flushes SDL's queue.
    mutable CompositeQueue composites;
};

} // namespace fern::engine
